-- Network Security Essentials: a small package of the loopback site's catalogue (tools/quizmillsite),
-- offered for download beside the demo package. One predefined test, Test A, two
-- chapters and a study note per objective; conventions as in demo/30_questions_testa.sql.
-- Its questions are 21001 and up, its notes 21501 and up: ids of its own, since the
-- user's notes, tags and marks are kept by item id alone.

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
VALUES (21001, 101, 1, 1, 1, 0,
'<p>Which type of malware encrypts a users files and demands payment for the key?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>Ransomware makes the files unreadable until the victim pays for the key; backups kept offline are the best protection.</p>
<!#=21501>',
'', 'ovl', 'NS-210 objective 1.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100101, 21001, 'Worm', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100102, 21001, 'Ransomware', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100103, 21001, 'Rootkit', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100104, 21001, 'Adware', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (21002, 101, 1, 1, 0, 0,
'<p>An attacker floods a web server with requests from thousands of infected hosts so that real users cannot reach it. What is this attack called?</p>',
'<p><b>Answer:</b> <seq no="C" /></p>' || char(13,10) ||
'<p>Many hosts, usually a botnet, send traffic at once to exhaust the server: a distributed denial-of-service (DDoS) attack.</p>
<!#=21501>',
'', 'ovl', 'NS-210 objective 1.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100201, 21002, 'Phishing', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100202, 21002, 'Man-in-the-middle', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100203, 21002, 'Distributed denial of service', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100204, 21002, 'SQL injection', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (21003, 102, 1, 1, 1, 0,
'<p>A user receives an e-mail that looks like it comes from the bank and asks them to confirm their password on a linked page. What is this?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>A message that imitates a trusted sender and leads to a fake page is phishing. Vishing uses the telephone instead.</p>
<!#=21502>',
'', 'ovl', 'NS-210 objective 1.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100301, 21003, 'Phishing', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100302, 21003, 'Tailgating', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100303, 21003, 'Shoulder surfing', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100304, 21003, 'Vishing', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (21004, 102, 1, 1, 0, 0,
'<p>Someone without a badge follows an employee through a secured door. Which social engineering technique is this?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>Following an authorised person through a door that needs a badge is tailgating (also called piggybacking).</p>
<!#=21502>',
'', 'ovl', 'NS-210 objective 1.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100401, 21004, 'Pretexting', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100402, 21004, 'Tailgating', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100403, 21004, 'Baiting', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100404, 21004, 'Whaling', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (21005, 201, 1, 1, 0, 0,
'<p>Which device filters traffic between networks by source and destination addresses and ports, following an ordered list of rules?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>A firewall reads its rules from the top and the first rule that matches decides. Hubs and repeaters only pass signals on.</p>
<!#=21503>',
'', 'ovl', 'NS-210 objective 2.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100501, 21005, 'Hub', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100502, 21005, 'Firewall', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100503, 21005, 'Repeater', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100504, 21005, 'Wireless access point', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (21006, 201, 1, 1, 1, 0,
'<p>Where should a company place its public web server so that a compromise does not expose the internal network?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>A screened subnet keeps servers that the internet reaches apart from the internal network, behind a second set of firewall rules.</p>
<!#=21503>',
'', 'ovl', 'NS-210 objective 2.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100601, 21006, 'In the internal LAN', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100602, 21006, 'In a screened subnet (DMZ)', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100603, 21006, 'On the guest Wi-Fi', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100604, 21006, 'On the VLAN of the database servers', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (21007, 202, 1, 1, 0, 0,
'<p>Which protocol should replace Telnet for the remote management of a switch?</p>',
'<p><b>Answer:</b> <seq no="C" /></p>' || char(13,10) ||
'<p>SSH encrypts the whole session, the login included; Telnet sends everything in clear text.</p>
<!#=21504>',
'', 'ovl', 'NS-210 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100701, 21007, 'FTP', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100702, 21007, 'SNMPv1', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100703, 21007, 'SSH', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100704, 21007, 'HTTP', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (21008, 202, 1, 1, 0, 0,
'<p>Which kind of encryption uses one shared key both to encrypt and to decrypt?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>Symmetric encryption uses one shared key. Asymmetric encryption uses a key pair; a hash cannot be decrypted at all.</p>
<!#=21504>',
'', 'ovl', 'NS-210 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100801, 21008, 'Symmetric', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100802, 21008, 'Asymmetric', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100803, 21008, 'Hashing', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (2100804, 21008, 'Digital signature', 0);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (21501, 'Malware and network attacks',
'<p><b>Malware</b> is software written to do harm. A <b>virus</b> attaches itself to files and spreads when they are run; a <b>worm</b> spreads over the network on its own; <b>ransomware</b> encrypts the victims files and demands payment for the key; a <b>rootkit</b> hides itself and other malware from the operating system.</p>
<p>A <b>denial-of-service</b> attack keeps real users from a service by exhausting it; when the traffic comes from many hosts at once, usually a botnet of infected machines, it is a <b>distributed</b> denial of service (DDoS).</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (21501, 101, 1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (21502, 'Social engineering',
'<p>Social engineering attacks people instead of machines. <b>Phishing</b> sends messages that imitate a trusted sender and lead to a fake page; <b>vishing</b> does the same by telephone; <b>tailgating</b> means following an authorised person through a secured door; <b>pretexting</b> invents a story, such as a call from the help desk, to get information.</p>
<p>Training, a habit of checking a request through a second channel and badges that every visitor wears are the main defences.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (21502, 102, 1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (21503, 'Firewalls and the screened subnet',
'<p>A <b>firewall</b> filters traffic between networks by rules that name source and destination addresses, protocols and ports. The rules are read from the top, and the first one that matches decides; a final rule denies everything that no earlier rule allowed.</p>
<p>Servers that the internet must reach, such as a public web server, stand in a <b>screened subnet</b> (DMZ) between two firewall zones, so that a server taken over there still has no way into the internal network.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (21503, 201, 1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (21504, 'Secure protocols and encryption',
'<p>Protocols that send everything in clear text have encrypted replacements: <b>SSH</b> replaces Telnet, <b>HTTPS</b> replaces HTTP, <b>SFTP</b> replaces FTP and <b>SNMPv3</b> replaces SNMPv1 and v2c.</p>
<p><b>Symmetric</b> encryption uses one shared key for both directions and is fast; <b>asymmetric</b> encryption uses a key pair, a public key to encrypt and a private key to decrypt, and is used to exchange the symmetric keys.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (21504, 202, 1);

INSERT INTO question_fact (ques_id, fact_id) VALUES (21001, 21501);
INSERT INTO question_fact (ques_id, fact_id) VALUES (21002, 21501);
INSERT INTO question_fact (ques_id, fact_id) VALUES (21003, 21502);
INSERT INTO question_fact (ques_id, fact_id) VALUES (21004, 21502);
INSERT INTO question_fact (ques_id, fact_id) VALUES (21005, 21503);
INSERT INTO question_fact (ques_id, fact_id) VALUES (21006, 21503);
INSERT INTO question_fact (ques_id, fact_id) VALUES (21007, 21504);
INSERT INTO question_fact (ques_id, fact_id) VALUES (21008, 21504);
