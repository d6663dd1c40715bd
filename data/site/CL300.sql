-- Cloud Networking: a small package of the loopback site's catalogue (tools/quizmillsite),
-- offered for download beside the demo package. One predefined test, Test A, two
-- chapters and a study note per objective; conventions as in demo/30_questions_testa.sql.

INSERT INTO Paper (id, paper_code, Name, VersionNo, paper_key, Total_time, pass_score,
                   min_adaptive, max_adaptive, pass_adaptive, Time_adaptive,
                   total_ques, Total_test, paper_slno, build_date, eng_configuration)
VALUES (300, 'CL300', 'Cloud Networking CL-300', '1.0.05', 'CL300-STD-2024',
        60, 700, 25, 40, 650, 60, 8, 1, 'OV-CL300-0001', '2024-06-10 09:00:00',
        '<config skin="Default" discuss="1" guarantee="1" adaptive="0" brand="Orvanta Learning" brand_url="https://www.orvanta.example/" catalog="whatsnew" />');

INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'Cloud Models', 1, 300);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (101, 'Compare cloud service models', 1, 1);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (102, 'Compare cloud deployment models', 2, 1);
INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (2, 'Virtual Networks', 2, 300);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (201, 'Describe virtual networks and subnets', 1, 2);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (202, 'Explain load balancing and scaling', 2, 2);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1001, 101, 1, 1, 1, 0,
'<p>In which cloud service model does the customer manage the operating systems of its virtual machines, while the provider manages the hardware?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>In infrastructure as a service the provider stops at the virtualisation layer; the operating systems are the customers.</p>
<!#=3001>',
'', 'ovl', 'CL-300 objective 1.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100101, 1001, 'IaaS', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100102, 1001, 'PaaS', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100103, 1001, 'SaaS', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100104, 1001, 'On-premises', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1002, 101, 1, 1, 0, 0,
'<p>A company uses a web-based e-mail service and manages only its users and their settings. Which service model is this?</p>',
'<p><b>Answer:</b> <seq no="C" /></p>' || char(13,10) ||
'<p>The provider runs the whole application, so it is software as a service.</p>
<!#=3001>',
'', 'ovl', 'CL-300 objective 1.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100201, 1002, 'IaaS', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100202, 1002, 'PaaS', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100203, 1002, 'SaaS', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100204, 1002, 'FaaS', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1003, 102, 1, 1, 1, 0,
'<p>Which deployment model joins a companys own data centre and a public cloud so that workloads can move between them?</p>',
'<p><b>Answer:</b> <seq no="D" /></p>' || char(13,10) ||
'<p>A hybrid cloud combines a private data centre with a public cloud.</p>
<!#=3002>',
'', 'ovl', 'CL-300 objective 1.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100301, 1003, 'Private', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100302, 1003, 'Public', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100303, 1003, 'Community', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100304, 1003, 'Hybrid', 1);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1004, 102, 1, 1, 0, 0,
'<p>What is the main benefit of the pay-as-you-go pricing of a public cloud?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>Resources are billed as they are used, so nothing is bought in advance for peaks that rarely come.</p>
<!#=3002>',
'', 'ovl', 'CL-300 objective 1.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100401, 1004, 'Hardware is bought in advance', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100402, 1004, 'You pay only for the resources you use', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100403, 1004, 'Data never leaves the company', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100404, 1004, 'No internet connection is needed', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1005, 201, 1, 1, 0, 0,
'<p>What divides a virtual network in the cloud into smaller address ranges, each placed in one availability zone?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>Subnets split the address range of the virtual network; each one lies in a single availability zone.</p>
<!#=3003>',
'', 'ovl', 'CL-300 objective 2.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100501, 1005, 'Subnets', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100502, 1005, 'Security groups', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100503, 1005, 'Regions', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100504, 1005, 'DNS zones', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1006, 201, 1, 1, 1, 0,
'<p>Which address range may a cloud virtual network use without clashing with addresses of the internet?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>10.0.0.0/16 lies in the private range 10.0.0.0/8. 224.0.0.0/4 is multicast; the other two are public addresses.</p>
<!#=3003>',
'', 'ovl', 'CL-300 objective 2.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100601, 1006, '8.8.8.0/24', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100602, 1006, '10.0.0.0/16', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100603, 1006, '224.0.0.0/4', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100604, 1006, '1.1.1.0/24', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1007, 202, 1, 1, 0, 0,
'<p>Which component spreads incoming requests over several identical servers?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>A load balancer shares the requests out and skips servers that fail their health checks.</p>
<!#=3004>',
'', 'ovl', 'CL-300 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100701, 1007, 'Load balancer', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100702, 1007, 'NAT gateway', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100703, 1007, 'VPN gateway', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100704, 1007, 'Internet gateway', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1008, 202, 1, 1, 0, 0,
'<p>Adding more virtual machines of the same size when demand rises is called what?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>More machines of the same size is scaling out, horizontal scaling. Vertical scaling makes one machine bigger.</p>
<!#=3004>',
'', 'ovl', 'CL-300 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100801, 1008, 'Vertical scaling', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100802, 1008, 'Horizontal scaling (scaling out)', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100803, 1008, 'Failover', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100804, 1008, 'Taking a snapshot', 0);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (3001, 'Cloud service models',
'<p>The service model says where the providers work ends and the customers begins:</p>
<ul>
<li><b>IaaS</b> (infrastructure as a service): the provider runs the hardware and the virtualisation; the customer manages the operating systems and everything on them.</li>
<li><b>PaaS</b> (platform as a service): the provider also runs the operating system and the runtime; the customer deploys its code.</li>
<li><b>SaaS</b> (software as a service): the provider runs the whole application; the customer manages only its users and their settings.</li>
</ul>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (3001, 101, 1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (3002, 'Cloud deployment models',
'<p>A <b>public</b> cloud is shared by many customers and paid for as it is used; a <b>private</b> cloud serves one organisation; a <b>community</b> cloud is shared by organisations with the same needs; a <b>hybrid</b> cloud joins a private data centre and a public cloud so that workloads can move between them.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (3002, 102, 1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (3003, 'Virtual networks',
'<p>A virtual network in the cloud takes a private address range, such as 10.0.0.0/16, and is divided into <b>subnets</b>, each placed in one availability zone. Route tables decide where traffic leaves a subnet, and security groups filter it at each virtual machine.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (3003, 201, 1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (3004, 'Load balancing and scaling',
'<p>A <b>load balancer</b> spreads incoming requests over several identical servers and stops sending to a server that fails its health check.</p>
<p><b>Scaling out</b> (horizontal scaling) adds more servers of the same size; <b>scaling up</b> (vertical scaling) gives one server more processors or memory.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (3004, 202, 1);

INSERT INTO question_fact (ques_id, fact_id) VALUES (1001, 3001);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1002, 3001);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1003, 3002);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1004, 3002);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1005, 3003);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1006, 3003);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1007, 3004);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1008, 3004);
