-- Practice questions that belong to no predefined test: one for the slides and the
-- study notes (testno 0), one retired from the tests (testno -1) and one still being
-- reviewed (no test number, no diagnostic mark, no case-study field).

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1061, 401, NULL, 1, NULL, NULL,
'<p>Which document records the normal performance of a network, so that later measurements can be compared with it?</p>',
'<p><b>Answer:</b> <seq no="C" /></p>' || char(13,10) ||
'<p>A baseline captures utilisation, latency and error rates while the network is healthy. Without one, nobody can say whether a reading taken during a fault is unusual.</p>
<!#=2019>',
'', 'rtp', 'NF-110 objective 4.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (106101, 1061, 'A wiring diagram', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (106102, 1061, 'A change request', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (106103, 1061, 'A performance baseline', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (106104, 1061, 'An acceptable use policy', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1062, 101, -1, 2, 2, 0,
'<p>Which OSI layer is responsible for translating data formats, for example character encoding and compression, between applications?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>The Presentation layer (layer 6) deals with the form of the data: encoding, compression and, in the model, encryption. In the TCP/IP model these jobs belong to the application itself.</p>
<!#=2001>',
'', 'mkr', 'NF-110 objective 1.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (106201, 1062, 'Session', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (106202, 1062, 'Presentation', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (106203, 1062, 'Application', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (106204, 1062, 'Transport', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1063, 203, 0, 0, 1, 0,
'<p>How many bits long is an IPv6 address?</p>',
'<p><b>Answer:</b> <seq no="D" /></p>' || char(13,10) ||
'<p>IPv6 addresses have 128 bits, written as eight groups of four hexadecimal digits. IPv4 addresses (<seq no="A" />) have 32 bits and MAC addresses (<seq no="B" />) 48.</p>
<snt refid="2009" style="inline">',
'', 'mkr', 'NF-110 objective 2.3', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (106301, 1063, '32', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (106302, 1063, '48', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (106303, 1063, '64', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (106304, 1063, '128', 1);
