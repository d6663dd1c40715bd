-- Cloud Networking: a small package of the loopback site's catalogue (tools/quizmillsite),
-- offered for download beside the demo package. One predefined test, Test A, two
-- chapters and a study note per objective; conventions as in demo/30_questions_testa.sql.
-- Its questions are 30001 and up, its notes 30501 and up: ids of its own, since the
-- user's notes, tags and marks are kept by item id alone.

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
VALUES (30001, 101, 1, 1, 1, 0,
'<p>In which cloud service model does the customer manage the operating systems of its virtual machines, while the provider manages the hardware?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>In infrastructure as a service the provider stops at the virtualisation layer; the operating systems are the customers.</p>
<!#=30501>',
'', 'ovl', 'CL-300 objective 1.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000101, 30001, 'IaaS', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000102, 30001, 'PaaS', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000103, 30001, 'SaaS', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000104, 30001, 'On-premises', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (30002, 101, 1, 1, 0, 0,
'<p>A company uses a web-based e-mail service and manages only its users and their settings. Which service model is this?</p>',
'<p><b>Answer:</b> <seq no="C" /></p>' || char(13,10) ||
'<p>The provider runs the whole application, so it is software as a service.</p>
<!#=30501>',
'', 'ovl', 'CL-300 objective 1.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000201, 30002, 'IaaS', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000202, 30002, 'PaaS', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000203, 30002, 'SaaS', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000204, 30002, 'FaaS', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (30003, 102, 1, 1, 1, 0,
'<p>Which deployment model joins a companys own data centre and a public cloud so that workloads can move between them?</p>',
'<p><b>Answer:</b> <seq no="D" /></p>' || char(13,10) ||
'<p>A hybrid cloud combines a private data centre with a public cloud.</p>
<!#=30502>',
'', 'ovl', 'CL-300 objective 1.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000301, 30003, 'Private', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000302, 30003, 'Public', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000303, 30003, 'Community', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000304, 30003, 'Hybrid', 1);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (30004, 102, 1, 1, 0, 0,
'<p>What is the main benefit of the pay-as-you-go pricing of a public cloud?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>Resources are billed as they are used, so nothing is bought in advance for peaks that rarely come.</p>
<!#=30502>',
'', 'ovl', 'CL-300 objective 1.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000401, 30004, 'Hardware is bought in advance', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000402, 30004, 'You pay only for the resources you use', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000403, 30004, 'Data never leaves the company', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000404, 30004, 'No internet connection is needed', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (30005, 201, 1, 1, 0, 0,
'<p>What divides a virtual network in the cloud into smaller address ranges, each placed in one availability zone?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>Subnets split the address range of the virtual network; each one lies in a single availability zone.</p>
<!#=30503>',
'', 'ovl', 'CL-300 objective 2.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000501, 30005, 'Subnets', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000502, 30005, 'Security groups', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000503, 30005, 'Regions', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000504, 30005, 'DNS zones', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (30006, 201, 1, 1, 1, 0,
'<p>Which address range may a cloud virtual network use without clashing with addresses of the internet?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>10.0.0.0/16 lies in the private range 10.0.0.0/8. 224.0.0.0/4 is multicast; the other two are public addresses.</p>
<!#=30503>',
'', 'ovl', 'CL-300 objective 2.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000601, 30006, '8.8.8.0/24', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000602, 30006, '10.0.0.0/16', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000603, 30006, '224.0.0.0/4', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000604, 30006, '1.1.1.0/24', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (30007, 202, 1, 1, 0, 0,
'<p>Which component spreads incoming requests over several identical servers?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>A load balancer shares the requests out and skips servers that fail their health checks.</p>
<!#=30504>',
'', 'ovl', 'CL-300 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000701, 30007, 'Load balancer', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000702, 30007, 'NAT gateway', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000703, 30007, 'VPN gateway', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000704, 30007, 'Internet gateway', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (30008, 202, 1, 1, 0, 0,
'<p>Adding more virtual machines of the same size when demand rises is called what?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>More machines of the same size is scaling out, horizontal scaling. Vertical scaling makes one machine bigger.</p>
<!#=30504>',
'', 'ovl', 'CL-300 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000801, 30008, 'Vertical scaling', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000802, 30008, 'Horizontal scaling (scaling out)', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000803, 30008, 'Failover', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3000804, 30008, 'Taking a snapshot', 0);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (30501, 'Cloud service models',
'<p>The service model says where the providers work ends and the customers begins:</p>
<ul>
<li><b>IaaS</b> (infrastructure as a service): the provider runs the hardware and the virtualisation; the customer manages the operating systems and everything on them.</li>
<li><b>PaaS</b> (platform as a service): the provider also runs the operating system and the runtime; the customer deploys its code.</li>
<li><b>SaaS</b> (software as a service): the provider runs the whole application; the customer manages only its users and their settings.</li>
</ul>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (30501, 101, 1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (30502, 'Cloud deployment models',
'<p>A <b>public</b> cloud is shared by many customers and paid for as it is used; a <b>private</b> cloud serves one organisation; a <b>community</b> cloud is shared by organisations with the same needs; a <b>hybrid</b> cloud joins a private data centre and a public cloud so that workloads can move between them.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (30502, 102, 1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (30503, 'Virtual networks',
'<p>A virtual network in the cloud takes a private address range, such as 10.0.0.0/16, and is divided into <b>subnets</b>, each placed in one availability zone. Route tables decide where traffic leaves a subnet, and security groups filter it at each virtual machine.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (30503, 201, 1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (30504, 'Load balancing and scaling',
'<p>A <b>load balancer</b> spreads incoming requests over several identical servers and stops sending to a server that fails its health check.</p>
<p><b>Scaling out</b> (horizontal scaling) adds more servers of the same size; <b>scaling up</b> (vertical scaling) gives one server more processors or memory.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (30504, 202, 1);

INSERT INTO question_fact (ques_id, fact_id) VALUES (30001, 30501);
INSERT INTO question_fact (ques_id, fact_id) VALUES (30002, 30501);
INSERT INTO question_fact (ques_id, fact_id) VALUES (30003, 30502);
INSERT INTO question_fact (ques_id, fact_id) VALUES (30004, 30502);
INSERT INTO question_fact (ques_id, fact_id) VALUES (30005, 30503);
INSERT INTO question_fact (ques_id, fact_id) VALUES (30006, 30503);
INSERT INTO question_fact (ques_id, fact_id) VALUES (30007, 30504);
INSERT INTO question_fact (ques_id, fact_id) VALUES (30008, 30504);
