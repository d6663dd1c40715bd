-- Network Security Essentials: a small package of the loopback site's catalogue (tools/quizmillsite),
-- offered for download beside the demo package. One predefined test, Test A, two
-- chapters and a study note per objective; conventions as in demo/30_questions_testa.sql.

INSERT INTO Paper (id, paper_code, Name, VersionNo, paper_key, Total_time, pass_score,
                   min_adaptive, max_adaptive, pass_adaptive, Time_adaptive,
                   total_ques, Total_test, paper_slno, build_date, eng_configuration)
VALUES (210, 'NS210', 'Network Security Essentials NS-210', '1.0.05', 'NS210-STD-2024',
        60, 700, 25, 40, 650, 60, 8, 1, 'OV-NS210-0002', '2024-06-10 09:00:00',
        '<config skin="Default" discuss="1" guarantee="1" adaptive="0" brand="Orvanta Learning" brand_url="https://www.orvanta.example/" catalog="whatsnew" />');

INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'Threats and Attacks', 1, 210);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (101, 'Identify common types of malware and attacks', 1, 1);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (102, 'Explain social engineering techniques', 2, 1);
INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (2, 'Secure Network Design', 2, 210);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (201, 'Apply firewalls and network segmentation', 1, 2);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (202, 'Choose secure protocols and encryption', 2, 2);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1001, 101, 1, 1, 1, 0,
'<p>Which type of malware encrypts a users files and demands payment for the key?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>Ransomware makes the files unreadable until the victim pays for the key; backups kept offline are the best protection.</p>
<!#=3001>',
'', 'ovl', 'NS-210 objective 1.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100101, 1001, 'Worm', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100102, 1001, 'Ransomware', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100103, 1001, 'Rootkit', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100104, 1001, 'Adware', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1002, 101, 1, 1, 0, 0,
'<p>An attacker floods a web server with requests from thousands of infected hosts so that real users cannot reach it. What is this attack called?</p>',
'<p><b>Answer:</b> <seq no="C" /></p>' || char(13,10) ||
'<p>Many hosts, usually a botnet, send traffic at once to exhaust the server: a distributed denial-of-service (DDoS) attack.</p>
<!#=3001>',
'', 'ovl', 'NS-210 objective 1.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100201, 1002, 'Phishing', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100202, 1002, 'Man-in-the-middle', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100203, 1002, 'Distributed denial of service', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100204, 1002, 'SQL injection', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1003, 102, 1, 1, 1, 0,
'<p>A user receives an e-mail that looks like it comes from the bank and asks them to confirm their password on a linked page. What is this?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>A message that imitates a trusted sender and leads to a fake page is phishing. Vishing uses the telephone instead.</p>
<!#=3002>',
'', 'ovl', 'NS-210 objective 1.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100301, 1003, 'Phishing', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100302, 1003, 'Tailgating', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100303, 1003, 'Shoulder surfing', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100304, 1003, 'Vishing', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1004, 102, 1, 1, 0, 0,
'<p>Someone without a badge follows an employee through a secured door. Which social engineering technique is this?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>Following an authorised person through a door that needs a badge is tailgating (also called piggybacking).</p>
<!#=3002>',
'', 'ovl', 'NS-210 objective 1.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100401, 1004, 'Pretexting', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100402, 1004, 'Tailgating', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100403, 1004, 'Baiting', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100404, 1004, 'Whaling', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1005, 201, 1, 1, 0, 0,
'<p>Which device filters traffic between networks by source and destination addresses and ports, following an ordered list of rules?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>A firewall reads its rules from the top and the first rule that matches decides. Hubs and repeaters only pass signals on.</p>
<!#=3003>',
'', 'ovl', 'NS-210 objective 2.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100501, 1005, 'Hub', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100502, 1005, 'Firewall', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100503, 1005, 'Repeater', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100504, 1005, 'Wireless access point', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1006, 201, 1, 1, 1, 0,
'<p>Where should a company place its public web server so that a compromise does not expose the internal network?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>A screened subnet keeps servers that the internet reaches apart from the internal network, behind a second set of firewall rules.</p>
<!#=3003>',
'', 'ovl', 'NS-210 objective 2.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100601, 1006, 'In the internal LAN', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100602, 1006, 'In a screened subnet (DMZ)', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100603, 1006, 'On the guest Wi-Fi', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100604, 1006, 'On the VLAN of the database servers', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1007, 202, 1, 1, 0, 0,
'<p>Which protocol should replace Telnet for the remote management of a switch?</p>',
'<p><b>Answer:</b> <seq no="C" /></p>' || char(13,10) ||
'<p>SSH encrypts the whole session, the login included; Telnet sends everything in clear text.</p>
<!#=3004>',
'', 'ovl', 'NS-210 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100701, 1007, 'FTP', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100702, 1007, 'SNMPv1', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100703, 1007, 'SSH', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100704, 1007, 'HTTP', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1008, 202, 1, 1, 0, 0,
'<p>Which kind of encryption uses one shared key both to encrypt and to decrypt?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>Symmetric encryption uses one shared key. Asymmetric encryption uses a key pair; a hash cannot be decrypted at all.</p>
<!#=3004>',
'', 'ovl', 'NS-210 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100801, 1008, 'Symmetric', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100802, 1008, 'Asymmetric', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100803, 1008, 'Hashing', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100804, 1008, 'Digital signature', 0);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (3001, 'Malware and network attacks',
'<p><b>Malware</b> is software written to do harm. A <b>virus</b> attaches itself to files and spreads when they are run; a <b>worm</b> spreads over the network on its own; <b>ransomware</b> encrypts the victims files and demands payment for the key; a <b>rootkit</b> hides itself and other malware from the operating system.</p>
<p>A <b>denial-of-service</b> attack keeps real users from a service by exhausting it; when the traffic comes from many hosts at once, usually a botnet of infected machines, it is a <b>distributed</b> denial of service (DDoS).</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (3001, 101, 1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (3002, 'Social engineering',
'<p>Social engineering attacks people instead of machines. <b>Phishing</b> sends messages that imitate a trusted sender and lead to a fake page; <b>vishing</b> does the same by telephone; <b>tailgating</b> means following an authorised person through a secured door; <b>pretexting</b> invents a story, such as a call from the help desk, to get information.</p>
<p>Training, a habit of checking a request through a second channel and badges that every visitor wears are the main defences.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (3002, 102, 1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (3003, 'Firewalls and the screened subnet',
'<p>A <b>firewall</b> filters traffic between networks by rules that name source and destination addresses, protocols and ports. The rules are read from the top, and the first one that matches decides; a final rule denies everything that no earlier rule allowed.</p>
<p>Servers that the internet must reach, such as a public web server, stand in a <b>screened subnet</b> (DMZ) between two firewall zones, so that a server taken over there still has no way into the internal network.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (3003, 201, 1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (3004, 'Secure protocols and encryption',
'<p>Protocols that send everything in clear text have encrypted replacements: <b>SSH</b> replaces Telnet, <b>HTTPS</b> replaces HTTP, <b>SFTP</b> replaces FTP and <b>SNMPv3</b> replaces SNMPv1 and v2c.</p>
<p><b>Symmetric</b> encryption uses one shared key for both directions and is fast; <b>asymmetric</b> encryption uses a key pair, a public key to encrypt and a private key to decrypt, and is used to exchange the symmetric keys.</p>',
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
