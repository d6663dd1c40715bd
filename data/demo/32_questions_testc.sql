-- Test C (testno 3). Conventions as in 30_questions_testa.sql.

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1031, 101, 3, 1, 0, 0,
'<p>What is the protocol data unit called at the Transport layer when TCP is used?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>TCP cuts the application''s data into segments (UDP sends datagrams). At the Network layer the unit is a packet, at the Data Link layer a frame and at the Physical layer bits.</p>
<!#=2002>',
'', 'mkr', 'NF-110 objective 1.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103101, 1031, 'Segment', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103102, 1031, 'Packet', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103103, 1031, 'Frame', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103104, 1031, 'Bit', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1032, 201, 3, 2, 0, 0,
'<p>Which address does a host use to send IPv4 traffic to itself?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>The whole 127.0.0.0/8 block is reserved for loopback, and 127.0.0.1 is the address used by convention. Traffic to it never leaves the host.</p>
<p><seq no="B" /> means "this host" only while a host has no address yet, <seq no="C" /> is the limited broadcast address and <seq no="D" /> is a link-local address.</p>
<!#=2008>',
'', 'mkr', 'NF-110 objective 2.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103201, 1032, '127.0.0.1', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103202, 1032, '0.0.0.0', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103203, 1032, '255.255.255.255', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103204, 1032, '169.254.0.1', 0);

-- These options state their letters with seq markers in single quotes.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1033, 302, 3, 1, 0, 0,
'<p>Which route does a router use for a destination that no more specific route matches?</p>',
'<p><b>Answer:</b> <seq no=''A''/></p>' || char(13,10) ||
'<p>The default route, 0.0.0.0/0, matches every destination with a prefix length of 0, so it is chosen only when nothing longer matches; it is often called the gateway of last resort.</p>
<p><seq no=''B''/> matches exactly one address, <seq no=''C''/> covers a network the router is attached to and <seq no=''D''/> covers several networks at once, but none of them matches every destination.</p>
<!#=2013>',
'', 'rtp', 'NF-110 objective 3.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103301, 1033, '<seq no=''A''/>A default route, 0.0.0.0/0', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103302, 1033, '<seq no=''B''/>A host route with a /32 prefix', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103303, 1033, '<seq no=''C''/>A directly connected route', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103304, 1033, '<seq no=''D''/>A summary route', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1034, 503, 3, 2, 1, 0,
'<p>Which two of these logins use multifactor authentication?</p>
<p class="instruction i1436">Choose two.</p>',
'<p><b>Answers:</b> <seq no="A" />, <seq no="C" /></p>' || char(13,10) ||
'<p>Multifactor authentication combines factors of different kinds: something you know (a password, a PIN), something you have (a phone, a smart card, a token) and something you are (a fingerprint).</p>
<p><seq no="B" />, <seq no="D" /> and <seq no="E" /> only combine things the user knows, which is a single factor however many secrets are asked for.</p>
<!#=2018>',
'', 'jsl', 'NF-110 objective 5.3', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103401, 1034, 'A password and a one-time code from an app on the user''s phone', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103402, 1034, 'A password and the answer to a security question', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103403, 1034, 'A smart card and its PIN', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103404, 1034, 'Two different passwords', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103405, 1034, 'A user name and a password', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1035, 402, 3, 3, 0, 0,
'<p>Which command-line tool queries a DNS server directly to test the resolution of a name?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>nslookup (and dig on Linux) sends a query to a DNS server of your choice and shows the answer, so you can tell a name-resolution fault from a connectivity fault.</p>
<p>arp (<seq no="B" />) shows the ARP cache, route print (<seq no="C" />) the routing table, and pathping (<seq no="D" />) measures loss along a path.</p>
<!#=2020>',
'', 'rtp', 'NF-110 objective 4.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103501, 1035, 'nslookup', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103502, 1035, 'arp -a', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103503, 1035, 'route print', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103504, 1035, 'pathping', 0);
