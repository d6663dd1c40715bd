-- Quiz questions (difficulty 10): short recall questions shown one at a time against the
-- clock. Each has one correct option, always among the first four. Questions 1010 and
-- 1024 (difficulty 11) are quiz questions that also belong to a predefined test.

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1055, 101, 0, 10, 0, 0,
'<p>How many layers does the OSI reference model have?</p>',
'<p><b>Answer:</b> <seq no="C" /></p>' || char(13,10) ||
'<p>Physical, Data Link, Network, Transport, Session, Presentation, Application: seven. The TCP/IP model folds them into four.</p>
<!#=2001>',
'', 'mkr', 'NF-110 objective 1.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105501, 1055, '4', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105502, 1055, '5', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105503, 1055, '7', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105504, 1055, '8', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1056, 201, 0, 10, 0, 0,
'<p>What is the default subnet mask of a class C network?</p>',
'<p><b>Answer:</b> <seq no="D" /></p>' || char(13,10) ||
'<p>Class C networks (first octet 192 to 223) use 24 network bits: 255.255.255.0.</p>
<!#=2006>',
'', 'mkr', 'NF-110 objective 2.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105601, 1056, '255.0.0.0', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105602, 1056, '255.255.0.0', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105603, 1056, '255.255.255.128', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105604, 1056, '255.255.255.0', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105605, 1056, '255.255.255.255', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1057, 301, 0, 10, 0, 0,
'<p>Which destination MAC address does an Ethernet broadcast frame carry?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>All 48 bits set to 1: FF-FF-FF-FF-FF-FF. Every station on the segment (in a switched network, every port of the VLAN) receives it.</p>
<!#=2010>',
'', 'jsl', 'NF-110 objective 3.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105701, 1057, 'FF-FF-FF-FF-FF-FF', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105702, 1057, '00-00-00-00-00-00', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105703, 1057, '01-00-5E-00-00-01', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105704, 1057, 'The MAC address of the default gateway', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1058, 502, 0, 10, 0, 0,
'<p>Which port do DNS queries use?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>Port 53, over UDP for ordinary queries and over TCP for large answers and zone transfers.</p>
<!#=2017>',
'', 'mkr', 'NF-110 objective 5.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105801, 1058, '25', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105802, 1058, '53', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105803, 1058, '67', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105804, 1058, '123', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1059, 503, 0, 10, 0, 0,
'<p>Which principle gives every account only the rights it needs to do its job?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>Least privilege limits the damage a mistake or a stolen account can do.</p>
<!#=2018>',
'', 'jsl', 'NF-110 objective 5.3', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105901, 1059, 'Least privilege', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105902, 1059, 'Defence in depth', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105903, 1059, 'Separation of duties', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105904, 1059, 'Implicit deny', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1060, 202, 0, 10, 0, 0,
'<p>How many usable host addresses does a /30 subnet have?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>Four addresses less the network and broadcast addresses leave two, exactly enough for a point-to-point link between two routers.</p>
<!#=2007>',
'', 'rtp', 'NF-110 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (106001, 1060, '1', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (106002, 1060, '2', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (106003, 1060, '4', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (106004, 1060, '6', 0);
