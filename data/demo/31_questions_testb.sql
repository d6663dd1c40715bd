-- Test B (testno 2). Conventions as in 30_questions_testa.sql.

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1016, 101, 2, 1, 0, 0,
'<p>At which OSI layer is data put into frames that carry source and destination MAC addresses?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>The Data Link layer frames the data for one hop across the local medium and addresses it with MAC addresses; a trailer with a frame check sequence lets the receiver detect damaged frames. The largest payload a frame may carry is its <!&=2030>.</p>
<p><seq no="A" /> works with packets and IP addresses, <seq no="C" /> with segments and ports, and <seq no="D" /> manages the dialogue between applications.</p>
<!#=2001>',
'', 'mkr', 'NF-110 objective 1.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101601, 1016, 'Network', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101602, 1016, 'Data Link', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101603, 1016, 'Transport', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101604, 1016, 'Session', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1017, 102, 2, 2, 1, 0,
'<p>Which three statements describe single-mode fiber when it is compared with multimode fiber?</p>
<p class="instruction i1438">Choose three.</p>',
'<p><b>Answers:</b> <seq no="A" />, <seq no="B" />, <seq no="C" /></p>' || char(13,10) ||
'<p>The narrow core of single-mode fiber, about 9 micrometres, carries a single path of light from a laser and reaches tens of kilometres. Multimode fiber has a 50 or 62.5 micrometre core, uses cheaper LED or VCSEL light sources and suits the short runs inside a building.</p>
<p><seq no="D" /> describes multimode fiber. <seq no="E" /> is wrong: every fiber loses signal over distance, only far less than copper does.</p>
<!#=2005>',
'', 'jsl', 'NF-110 objective 1.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101701, 1017, 'Its core is smaller, about 9 micrometres across.', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101702, 1017, 'It is normally driven by a laser.', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101703, 1017, 'It supports much longer distances.', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101704, 1017, 'It is usually the cheaper choice for short runs inside a building.', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101705, 1017, 'It does not suffer from attenuation.', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1018, 103, 2, 1, 0, 0,
'<p>A designer wants each of six sites to have a direct link to every other site. How many links does this full mesh need?</p>',
'<p><b>Answer:</b> <seq no="C" /></p>' || char(13,10) ||
'<p>A full mesh of n nodes needs n(n - 1) / 2 links: 6 x 5 / 2 = 15. <seq no="D" /> counts every link twice, once from each end. The number of links grows with the square of the number of sites, which is why large networks use partial meshes.</p>
<!#=2003>',
'', 'mkr', 'NF-110 objective 1.3', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101801, 1018, '6', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101802, 1018, '12', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101803, 1018, '15', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101804, 1018, '30', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1019, 201, 2, 0, 1, 0,
'<p>A Windows PC that is set to obtain an address automatically shows the IPv4 address 169.254.31.7. What does this tell you?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>Addresses in 169.254.0.0/16 are IPv4 link-local addresses. A client that gets no answer from a DHCP server picks one for itself (Automatic Private IP Addressing), so it can only reach neighbours on the same link. Look for a cabling fault, a wrong VLAN or a DHCP server that is down.</p>
<snt refid="2008" style="inline">',
'', 'rtp', 'NF-110 objective 2.1; RFC 3927', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101901, 1019, 'The PC received its lease from the DHCP server.', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101902, 1019, 'The PC reached no DHCP server and gave itself a link-local address.', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101903, 1019, 'The PC uses a private address that the router will translate with NAT.', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101904, 1019, 'The PC has been given a loopback address.', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1020, 202, 2, 3, 3, 0,
'<p>A host is configured with the address 192.168.10.77/28. What is the address of the subnet it belongs to?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>A /28 mask is 255.255.255.240, which cuts the last octet into blocks of 16: 0, 16, 32, 48, 64, 80 and so on. 77 falls in the block from 64 to 79, so the subnet is 192.168.10.64 and its broadcast address 192.168.10.79.</p>
<p><seq no="D" /> is the next subnet and <seq no="C" /> is a host address inside the right one.</p>
<sme id="sm_subnetting.htm" style="default" title="Step through this calculation" width="720" height="480">
<!#=2007>',
'', 'rtp', 'NF-110 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102001, 1020, '192.168.10.0', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102002, 1020, '192.168.10.64', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102003, 1020, '192.168.10.72', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102004, 1020, '192.168.10.80', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1021, 202, 2, 2, 0, 0,
'<p class="instruction i1355">Click the Exhibit button to view the exhibit.</p>
<p>The exhibit shows the address plan of a branch office that has been given 10.20.30.0/24. The Sales LAN needs 50 host addresses. Which prefix length should the Sales subnet use so that the fewest addresses are wasted?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>50 hosts need 6 host bits, since 2<sup>6</sup> - 2 = 62, which leaves a /26. A /27 offers only 30 hosts; a /25 offers 126 and wastes 76 of them, space the plan needs for the other LANs.</p>
<!#=2007>',
'subnet_plan.svg', 'rtp', 'NF-110 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102101, 1021, '/25', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102102, 1021, '/26', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102103, 1021, '/27', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102104, 1021, '/28', 0);

-- The options were reordered after they were written: their seq markers keep the
-- letters the explanation uses.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1022, 203, 2, 1, 0, 0,
'<p>Which answer writes the IPv6 address 2001:0db8:0000:0000:0000:ff00:0042:8329 in its shortest valid form?</p>',
'<p><b>Answer:</b> <seq no="C" /></p>' || char(13,10) ||
'<p>Two rules shorten an IPv6 address: leading zeros of each group may be dropped, and one run of all-zero groups may be replaced by a double colon.</p>
<p><seq no="A" /> uses the double colon twice, which makes the address ambiguous. <seq no="B" /> is valid but keeps zeros that can go. <seq no="D" /> drops the trailing zeros of ff00, which changes the value: only leading zeros may be left out.</p>
<!#=2009>',
'', 'mkr', 'NF-110 objective 2.3; RFC 5952', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102201, 1022, '<seq no="C" />2001:db8::ff00:42:8329', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102202, 1022, '<seq no="A" />2001:db8::ff::42:8329', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102203, 1022, '<seq no="B" />2001:db8:0::ff00:0042:8329', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102204, 1022, '<seq no="D" />2001:db8::ff:42:8329', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1023, 301, 2, 2, 1, 0,
'<p>What is the main purpose of the Spanning Tree Protocol?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>Redundant links between switches form loops, and Ethernet frames carry no time-to-live, so a broadcast would circle for ever. STP elects a root bridge and blocks just enough ports to leave one loop-free path, unblocking them when an active link fails.</p>
<p>Routes are shared by routing protocols (<seq no="b" />), ports are placed in VLANs by configuration (<seq no="c" />) and STP encrypts nothing (<seq no="d" />).</p>
<!#=2012>',
'', 'jsl', 'NF-110 objective 3.1; IEEE 802.1D', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102301, 1023, 'To prevent Layer 2 loops by blocking redundant paths', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102302, 1023, 'To share routes between switches', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102303, 1023, 'To assign ports to VLANs automatically', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102304, 1023, 'To encrypt traffic between switches', 0);

-- Quiz question that also belongs to Test B (difficulty 11).
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1024, 302, 2, 11, 0, 0,
'<p>Which of these is a link-state routing protocol?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>OSPF routers flood link-state advertisements so that each builds the same map of the area and computes its own shortest paths. RIP is a distance-vector protocol and BGP a path-vector protocol; a static route is no protocol at all.</p>
<!#=2013>',
'', 'rtp', 'NF-110 objective 3.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102401, 1024, 'RIPv2', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102402, 1024, 'OSPF', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102403, 1024, 'BGP', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102404, 1024, 'A static route', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1025, 501, 2, 1, 0, 0,
'<p>Which DNS record type maps a host name to an IPv6 address?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>An AAAA ("quad A") record holds a 128-bit IPv6 address, just as an A record (<seq no="A" />) holds a 32-bit IPv4 address. MX names the mail servers of a domain, PTR maps an address back to a name and CNAME makes one name an alias of another.</p>
<!#=2015>',
'', 'mkr', 'NF-110 objective 5.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102501, 1025, 'A', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102502, 1025, 'AAAA', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102503, 1025, 'MX', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102504, 1025, 'PTR', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102505, 1025, 'CNAME', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1026, 502, 2, 1, 1, 0,
'<p>A security audit asks you to retire every management protocol that sends credentials in clear text. Which of the following protect credentials in transit?</p>
<p class="instruction i1440">Choose all that apply.</p>',
'<p><b>Answers:</b> <seq no="A" />, <seq no="C" />, <seq no="D" />, <seq no="E" /></p>' || char(13,10) ||
'<p>SSH, SFTP (which runs over SSH), HTTPS and SNMPv3 with authentication and privacy all encrypt the session, credentials included.</p>
<p>Telnet (<seq no="B" />) sends everything, the password too, as readable text; replace it with SSH.</p>
<!#=2017>',
'', 'mkr', 'NF-110 objective 5.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102601, 1026, 'SSH', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102602, 1026, 'Telnet', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102603, 1026, 'SFTP', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102604, 1026, 'HTTPS', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102605, 1026, 'SNMPv3 with authentication and privacy', 1);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1027, 503, 2, 2, 0, 0,
'<p>A switch port in a public lobby must accept traffic only from the one kiosk PC cabled to it. Which switch feature does this?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>Port security limits the MAC addresses a port accepts and shuts the port down, or drops the frames, when another device is plugged in.</p>
<p>A trunk (<seq no="B" />) would open the port to every VLAN, PortFast (<seq no="C" />) only speeds up the link coming up, and a DHCP reservation (<seq no="D" />) controls addresses, not which device may use the port.</p>
<!#=2018>',
'', 'jsl', 'NF-110 objective 5.3', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102701, 1027, 'Port security limited to the MAC address of the kiosk', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102702, 1027, 'Configuring the port as a trunk', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102703, 1027, 'Spanning Tree PortFast', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102704, 1027, 'A DHCP reservation for the kiosk', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1028, 402, 2, 1, 0, 0,
'<p>Which Windows command lists each router hop between the PC and a remote host?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>tracert sends probes with a time-to-live of 1, 2, 3 and so on; each router that discards one reports back, which reveals the path hop by hop. On Linux and macOS the command is traceroute.</p>
<p>ping (<seq no="A" />) only tests whether the far end answers, ipconfig (<seq no="C" />) shows the local configuration and netstat (<seq no="D" />) lists connections and listening ports.</p>
<!#=2020>',
'', 'rtp', 'NF-110 objective 4.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102801, 1028, 'ping', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102802, 1028, 'tracert', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102803, 1028, 'ipconfig /all', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102804, 1028, 'netstat -an', 0);

-- A beta item (difficulty 12): offered in Test B, kept out of chapter tests and readiness.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1029, 401, 2, 12, 0, 0,
'<p>After a network fault has been resolved, why should the technician document the findings, actions and outcomes?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>A written record lets the next technician recognise the symptom and apply the fix quickly, and it shows when the same fault keeps returning. Documentation is the last step of the method, not a billing exercise or a way to skip testing.</p>
<!#=2019>',
'', 'rtp', 'NF-110 objective 4.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102901, 1029, 'So that the problem and its fix can be recognised and repeated quickly if it happens again', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102902, 1029, 'So that the time spent can be billed to the user', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102903, 1029, 'So that the fix does not need to be tested', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (102904, 1029, 'Because the switch configuration is lost otherwise', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1030, 402, 2, 2, 1, 0,
'<p>A user can ping 127.0.0.1 and the PC''s own IP address, but not the default gateway. Where is the fault most likely to be?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>The loopback test proves the TCP/IP stack works and the ping of the own address proves the interface is configured, which rules out <seq no="A" />. The failure starts on the way to the gateway: the cable, the switch port or its VLAN, or the gateway address itself. DNS (<seq no="C" />) plays no part in pinging an address, and a remote server (<seq no="D" />) lies beyond the gateway.</p>
<!#=2020>',
'', 'rtp', 'NF-110 objective 4.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103001, 1030, 'The TCP/IP stack of the PC', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103002, 1030, 'Between the PC and the gateway: the cable, the switch port or the gateway configuration', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103003, 1030, 'The DNS server', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (103004, 1030, 'The remote web server', 0);
