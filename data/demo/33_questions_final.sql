-- Final-test items (testno -2). The final test fills up with ordinary questions of the
-- whole package, so these cover the objectives the predefined tests touch least.

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1036, 102, -2, 2, 0, 0,
'<p>Two switches are joined with an ordinary straight-through patch cable and the link comes up at once. Which feature made this possible?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>Auto-MDIX detects which pairs the other end transmits on and swaps its own pairs to match, so the cable type no longer matters. Gigabit Ethernet requires it.</p>
<p>PoE (<seq no="B" />) delivers power, STP (<seq no="C" />) prevents loops and LACP (<seq no="D" />) bundles links; none of them swaps transmit and receive pairs.</p>
<!#=2004>',
'', 'jsl', 'NF-110 objective 1.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103601, 1036, 'Auto-MDIX', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103602, 1036, 'Power over Ethernet', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103603, 1036, 'Spanning Tree Protocol', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103604, 1036, 'Link Aggregation Control Protocol', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1037, 103, -2, 1, 0, 0,
'<p>In a star topology, what happens when the central switch fails?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>Every node reaches the others through the central device, so losing it cuts all of them off. That is the price of the simple cabling and easy fault isolation of a star; designs that cannot accept it add a second switch and dual links.</p>
<!#=2003>',
'', 'mkr', 'NF-110 objective 1.3', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103701, 1037, 'Every node attached to it loses its connection.', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103702, 1037, 'Only the node nearest to the switch is affected.', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103703, 1037, 'Traffic is sent the other way around the ring.', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103704, 1037, 'Nothing, because every node has a backup link.', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1038, 202, -2, 3, 0, 0,
'<p>Which single route summarises the networks 192.168.0.0/24, 192.168.1.0/24, 192.168.2.0/24 and 192.168.3.0/24 with no extra addresses?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>Four consecutive /24 networks that start on a multiple of four differ only in the two low bits of the third octet. Dropping those two bits from the prefix gives 192.168.0.0/22, which covers 192.168.0.0 to 192.168.3.255 exactly.</p>
<p><seq no="B" /> covers only two of the networks and <seq no="C" /> covers eight.</p>
<!#=2007>',
'', 'rtp', 'NF-110 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103801, 1038, '192.168.0.0/22', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103802, 1038, '192.168.0.0/23', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103803, 1038, '192.168.0.0/21', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103804, 1038, '192.168.0.0/24', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1039, 203, -2, 2, 0, 0,
'<p>How does the modified EUI-64 method build the 64-bit interface identifier of an IPv6 address?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>The 48-bit MAC address is split in half, FFFE is inserted in the middle and the seventh bit of the first byte (the universal/local bit) is inverted. The MAC address 00:1A:2B:3C:4D:5E becomes the identifier 021A:2BFF:FE3C:4D5E.</p>
<!#=2009>',
'', 'mkr', 'NF-110 objective 2.3; RFC 4291', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103901, 1039, 'It splits the MAC address, inserts FFFE in the middle and inverts the seventh bit.', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103902, 1039, 'It appends the IPv4 address of the interface to the prefix.', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103903, 1039, 'It asks a DHCPv6 server for the identifier.', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103904, 1039, 'It repeats the MAC address twice.', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1040, 301, -2, 2, 1, 0,
'<p>Which IEEE standard adds a VLAN tag to Ethernet frames on a trunk link?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>802.1Q inserts a four-byte tag after the source MAC address; twelve of its bits carry the VLAN ID, which allows 4094 usable VLANs.</p>
<p>802.1X (<seq no="B" />) is port-based authentication, 802.3af (<seq no="C" />) is Power over Ethernet and 802.11ac (<seq no="D" />) is a wireless standard.</p>
<!#=2011>',
'', 'jsl', 'NF-110 objective 3.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104001, 1040, '802.1Q', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104002, 1040, '802.1X', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104003, 1040, '802.3af', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104004, 1040, '802.11ac', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1041, 302, -2, 2, 0, 0,
'<p>Which two are advantages of static routing over a dynamic routing protocol?</p>
<p class="instruction i1436">Choose two.</p>',
'<p><b>Answers:</b> <seq no="A" />, <seq no="C" /></p>' || char(13,10) ||
'<p>Static routes cost no bandwidth or processor time for updates, and the path is exactly what the administrator typed. The price is that a static route does not react to a failed link (<seq no="B" />) and becomes unmanageable in a large network (<seq no="D" />).</p>
<!#=2013>',
'', 'rtp', 'NF-110 objective 3.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104101, 1041, 'It uses no bandwidth for routing updates.', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104102, 1041, 'It adapts by itself when a link fails.', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104103, 1041, 'It is predictable and fully under the control of the administrator.', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104104, 1041, 'It scales easily to hundreds of networks.', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1042, 501, -2, 1, 0, 0,
'<p>Many inside hosts share one public IPv4 address, and the router tells their sessions apart by port number. What is this form of NAT called?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>Port Address Translation, also called NAT overload, rewrites the source port as well as the source address, so thousands of sessions can share one public address.</p>
<p>Static NAT (<seq no="B" />) maps one inside address to one outside address, dynamic NAT (<seq no="C" />) lends addresses from a pool one to one, and NAT64 (<seq no="D" />) translates between IPv6 and IPv4.</p>
<!#=2016>',
'', 'mkr', 'NF-110 objective 5.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104201, 1042, 'Port Address Translation (NAT overload)', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104202, 1042, 'Static NAT', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104203, 1042, 'Dynamic NAT with an address pool', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104204, 1042, 'NAT64', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1043, 502, -2, 2, 0, 0,
'<p>A mail server must accept mail from other servers and let users fetch their mail. Which three well-known ports belong to the mail protocols involved?</p>
<p class="instruction i1439">Select three answers.</p>',
'<p><b>Answers:</b> <seq no="A" />, <seq no="B" />, <seq no="C" /></p>' || char(13,10) ||
'<p>SMTP delivers mail between servers on port 25; users fetch it with POP3 on port 110 or IMAP on port 143 (or their TLS forms on 995 and 993).</p>
<p>Port 161 (<seq no="D" />) is SNMP and 389 (<seq no="E" />) is LDAP.</p>
<!#=2017>',
'', 'mkr', 'NF-110 objective 5.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104301, 1043, '25', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104302, 1043, '110', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104303, 1043, '143', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104304, 1043, '161', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104305, 1043, '389', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1044, 503, -2, 1, 0, 0,
'<p>A small office is installing a new access point with a shared passphrase. Which security mode should it use?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>WPA3-Personal replaces the pre-shared key handshake with SAE, which resists offline guessing of the passphrase. WEP (<seq no="B" />) and WPA with TKIP (<seq no="C" />) are broken, and MAC filtering (<seq no="D" />) is trivially bypassed by copying an allowed address.</p>
<!#=2021>',
'', 'jsl', 'NF-110 objective 5.3', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104401, 1044, 'WPA3-Personal (SAE)', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104402, 1044, 'WEP', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104403, 1044, 'WPA with TKIP', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104404, 1044, 'An open network with MAC address filtering', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1045, 401, -2, 2, 0, 0,
'<p>A technician has applied a fix for a reported fault. What should the technician do next?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>After implementing the solution, verify that the whole system works, not only the symptom that was reported, and take preventive measures where they apply. Documentation comes after verification (<seq no="B" />), and the theory was established before the fix (<seq no="C" />).</p>
<!#=2019>',
'', 'rtp', 'NF-110 objective 4.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104501, 1045, 'Verify full system functionality and put preventive measures in place', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104502, 1045, 'Document the findings, actions and outcomes', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104503, 1045, 'Establish a theory of probable cause', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104504, 1045, 'Close the ticket before the user tests the fix', 0);
