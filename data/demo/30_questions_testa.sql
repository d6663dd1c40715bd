-- Test A (testno 1).
--
-- Option ids are the question id followed by two digits: 01 is the option written as A.
-- The first line of every explanation, up to its CR LF, names the correct options by
-- their letter markers; the engine turns each marker into the letter the option is shown
-- under. Questions of difficulty 0 place their study note inline, which lets the slide
-- presentation use them. Instruction paragraphs carry the editors' instruction numbers
-- as classes (i1436 and i1437 choose two, i1438 and i1439 choose three, i1440 choose all,
-- i1355 exhibit, i1351 and i1359 case study).

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1001, 101, 1, 0, 1, 0,
'<p>A router receives a packet and chooses the interface to send it out of by looking at the destination IP address. At which layer of the OSI model is this decision made?</p>',
'<p><b>Answer:</b> <seq no="C" /></p>' || char(13,10) ||
'<p>Routers forward packets by their logical (IP) address, and logical addressing and path selection belong to the Network layer, layer 3.</p>
<p><seq no="B" /> is where switches work, with MAC addresses. <seq no="D" /> delivers data end to end between applications, identified by port numbers. <seq no="A" /> only moves bits over the medium.</p>
<snt refid="2001" style="inline">',
'', 'mkr', 'NF-110 objective 1.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100101, 1001, 'Layer 1 - Physical', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100102, 1001, 'Layer 2 - Data Link', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100103, 1001, 'Layer 3 - Network', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100104, 1001, 'Layer 4 - Transport', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1002, 101, 1, 1, 1, 0,
'<p>Which two protocols operate at the Transport layer of the TCP/IP model?</p>
<p class="instruction i1436">Choose two.</p>',
'<p><b>Answers:</b> <seq no="B" />, <seq no="D" /></p>' || char(13,10) ||
'<p>TCP gives reliable, connection-oriented delivery with acknowledgements and retransmission; UDP gives connectionless delivery with no guarantees and less overhead. Both identify the applications at each end by port number.</p>
<p><seq no="A" /> and <seq no="C" /> belong to the Internet layer. <seq no="E" /> resolves IPv4 addresses to MAC addresses on the local link and is usually placed between layers 2 and 3.</p>
<!#=2002>',
'', 'mkr', 'NF-110 objective 1.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100201, 1002, 'IP', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100202, 1002, 'TCP', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100203, 1002, 'ICMP', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100204, 1002, 'UDP', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100205, 1002, 'ARP', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1003, 102, 1, 2, 0, 0,
'<p>What is the maximum length of a 1000BASE-T channel over Category 5e twisted-pair cable, patch cords included?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>Ethernet over twisted pair is specified for a channel of 100 metres: up to 90 metres of horizontal cable plus up to 10 metres of patch cords.</p>
<p><seq no="A" /> is the reach of 10GBASE-T over Category 6 cable. <seq no="C" /> and <seq no="D" /> are the segment lengths of the old thin and thick coaxial Ethernet.</p>
<!#=2004>',
'', 'jsl', 'NF-110 objective 1.2; ANSI/TIA-568', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100301, 1003, '55 metres', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100302, 1003, '100 metres', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100303, 1003, '185 metres', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100304, 1003, '500 metres', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1004, 102, 1, 1, 0, 0,
'<p class="instruction i1355">Click the Exhibit button to view the exhibit.</p>
<p>The exhibit shows the pin assignment at one end of a patch cable. Which wiring standard does this end follow?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>In T568B the orange pair is on pins 1 and 2 and the green pair on pins 3 and 6. T568A swaps those two pairs: green on 1 and 2, orange on 3 and 6.</p>
<p>A crossover cable has T568A at one end and T568B at the other, so one end alone cannot show it. A rollover (console) cable reverses the order of all eight pins.</p>
<!#=2004>',
'rj45_plug.svg', 'jsl', 'NF-110 objective 1.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100401, 1004, 'T568A', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100402, 1004, 'T568B', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100403, 1004, 'Rollover (console)', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100404, 1004, 'Crossover', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1005, 103, 1, 0, 3, 0,
'<p>Look at the network drawn below.</p>
<p><img src=''office_network.svg'' alt="Drawing of the network for this question: five PCs, a printer and a switch, with their cables"></p>
<p>Which physical topology does it use?</p>',
'<p><b>Answer:</b> <seq no="C" /></p>' || char(13,10) ||
'<p>Every node has its own cable to one central device, here a switch: that is a star. A broken cable cuts off one node only, but the central switch is a single point of failure.</p>
<snt refid="2003" style="inline">',
'', 'mkr', 'NF-110 objective 1.3', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100501, 1005, 'Bus', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100502, 1005, 'Ring', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100503, 1005, 'Star', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100504, 1005, 'Full mesh', 0);

-- The options state their letters with short markers.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1006, 201, 1, 1, 1, 0,
'<p>Which of the following is a private IPv4 address?</p>',
'<p><b>Answer:</b> <!$C></p>' || char(13,10) ||
'<p>RFC 1918 sets aside three blocks for private use: 10.0.0.0/8, 172.16.0.0/12 (172.16.0.0 to 172.31.255.255) and 192.168.0.0/16. <!$C> lies inside 172.16.0.0/12.</p>
<p><!$A> is just past the end of that block. <!$B> is a public address that is easily mistaken for 192.168.x.x. <!$D> belongs to the shared address space 100.64.0.0/10 that carrier-grade NAT uses; it is not an RFC 1918 range.</p>
<!#=2008>',
'', 'mkr', 'NF-110 objective 2.1; RFC 1918', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100601, 1006, '<!$A>172.32.10.5', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100602, 1006, '<!$B>192.169.1.20', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100603, 1006, '<!$C>172.20.5.9', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100604, 1006, '<!$D>100.64.0.1', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1007, 202, 1, 2, 0, 0,
'<p>How many usable host addresses does a /27 subnet provide?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>A /27 leaves 32 - 27 = 5 host bits, which give 2<sup>5</sup> = 32 addresses. The first is the network address and the last the broadcast address, so 30 are left for hosts. <!&=2031></p>
<p><seq no="C" /> forgets the two reserved addresses. <seq no="A" /> is the host count of a /28 and <seq no="D" /> that of a /26.</p>
<!#=2007>',
'', 'rtp', 'NF-110 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100701, 1007, '14', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100702, 1007, '30', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100703, 1007, '32', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100704, 1007, '62', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1008, 202, 1, 3, 1, 0,
'<p>Which subnet mask corresponds to the prefix length /26?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>/26 means three full octets (24 bits) plus the two high bits of the last octet: 128 + 64 = 192, so the mask is 255.255.255.192.</p>
<p><seq no="A" /> is /25, <seq no="C" /> is /27 and <seq no="D" /> is /28.</p>
<!#=2023>',
'', 'rtp', 'NF-110 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100801, 1008, '255.255.255.128', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100802, 1008, '255.255.255.192', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100803, 1008, '255.255.255.224', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100804, 1008, '255.255.255.240', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1009, 203, 1, 1, 0, 0,
'<p>Which IPv6 prefix identifies link-local unicast addresses?</p>',
'<p><b>Answer:</b> <seq no="C" /></p>' || char(13,10) ||
'<p>Every IPv6 interface gives itself an address in fe80::/10. Such addresses are valid on the local link only and are never routed; routers use them as next-hop addresses.</p>
<p><seq no="A" /> holds the global unicast addresses, <seq no="B" /> the unique local addresses and <seq no="D" /> the multicast addresses.</p>
<!#=2009>',
'', 'mkr', 'NF-110 objective 2.3; RFC 4291', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100901, 1009, '2000::/3', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100902, 1009, 'fc00::/7', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100903, 1009, 'fe80::/10', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100904, 1009, 'ff00::/8', 0);

-- Quiz question that also belongs to Test A (difficulty 11).
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1010, 301, 1, 11, 0, 0,
'<p>What does a Layer 2 switch use to decide where to forward a unicast frame?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>The switch looks up the destination MAC address in its MAC address table and sends the frame out of the port on which it learned that address. A frame for an unknown address is flooded out of every other port of the VLAN. The switch learns from source addresses but forwards by destination addresses.</p>
<!#=2010>',
'', 'jsl', 'NF-110 objective 3.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101001, 1010, 'The destination MAC address, looked up in its MAC address table', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101002, 1010, 'The destination IP address, looked up in its routing table', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101003, 1010, 'The source MAC address only', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101004, 1010, 'The priority bits of the VLAN tag', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1011, 301, 1, 2, 1, 0,
'<p>Which two statements about VLANs are true?</p>
<p class="instruction i1437">Select two answers.</p>',
'<p><b>Answers:</b> <seq no="A" />, <seq no="C" /></p>' || char(13,10) ||
'<p>A VLAN keeps broadcasts inside its own ports, so each VLAN is a broadcast domain of its own, and traffic from one VLAN to another has to be routed. A trunk tags each frame with a four-byte 802.1Q header that names its VLAN, so one link can carry many VLANs and a VLAN can span many switches.</p>
<p><seq no="B" /> is wrong because hosts in different VLANs need a router or a Layer 3 switch. <seq no="D" /> is wrong because trunks carry VLANs between switches. <seq no="E" /> is wrong because hubs know nothing about VLANs.</p>
<!#=2011>',
'', 'jsl', 'NF-110 objective 3.1; IEEE 802.1Q', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101101, 1011, 'Each VLAN is a separate broadcast domain.', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101102, 1011, 'Hosts in different VLANs can talk to each other without a router or Layer 3 switch.', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101103, 1011, 'An 802.1Q trunk carries frames of several VLANs over one link.', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101104, 1011, 'A VLAN cannot extend beyond a single switch.', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101105, 1011, 'VLANs increase the number of collision domains on a hub.', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1012, 302, 1, 1, 0, 0,
'<p>A router learns a route to 10.4.0.0/16 from both OSPF and RIP. With default administrative distances, which route does it place in its routing table?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>When two sources offer the same prefix, the router trusts the one with the lower administrative distance. OSPF has 110 and RIP 120, so the OSPF route wins and the RIP route is kept only as a backup.</p>
<p>A router balances load only across equal-cost paths learned from the same source, which rules out <seq no="C" />.</p>
<!#=2013>',
'', 'rtp', 'NF-110 objective 3.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101201, 1012, 'The RIP route, because RIP has an administrative distance of 120', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101202, 1012, 'The OSPF route, because OSPF has an administrative distance of 110', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101203, 1012, 'Both routes, so that it can balance the load between them', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101204, 1012, 'Neither route until an administrator chooses one', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1013, 501, 1, 0, 1, 0,
'<p>In which order are the messages of a DHCP lease exchanged between a new client and a server?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>The client broadcasts a Discover; each server that can serve it answers with an Offer; the client broadcasts a Request naming the offer it accepts; the chosen server confirms with an Acknowledge. The usual memory aid is DORA.</p>
<sme id="sm_dora.htm" style="default" title="Watch a DHCP exchange step by step" width="640" height="360">
<snt refid="2014" style="inline">',
'', 'mkr', 'NF-110 objective 5.1; RFC 2131', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101301, 1013, 'Discover, Offer, Request, Acknowledge', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101302, 1013, 'Request, Offer, Discover, Acknowledge', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101303, 1013, 'Discover, Request, Offer, Acknowledge', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101304, 1013, 'Offer, Discover, Acknowledge, Request', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1014, 502, 1, 1, 0, 0,
'<p>A user opens a web site whose address begins with https://. To which TCP port does the browser connect when the address names no port?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>HTTPS, HTTP over TLS, uses TCP port 443 by default. <seq no="A" /> is plain HTTP, <seq no="C" /> a common alternative port for web proxies and test servers, and <seq no="D" /> is SSH.</p>
<!#=2017>',
'', 'mkr', 'NF-110 objective 5.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101401, 1014, '80', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101402, 1014, '443', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101403, 1014, '8080', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101404, 1014, '22', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1015, 401, 1, 2, 4, 0,
'<p>A technician is told that several users on the second floor cannot print. Following a structured troubleshooting method, what should the technician do first?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>The method starts by identifying the problem: gather information, question the users, find out what has changed and whether the symptom can be reproduced. Only then does the technician form a theory, test it and plan a fix.</p>
<p><seq no="A" /> jumps to a fix with no theory behind it. <seq no="C" /> and <seq no="D" /> are later steps.</p>
<!#=2019>',
'', 'rtp', 'NF-110 objective 4.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101501, 1015, 'Replace the network cable of the printer', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101502, 1015, 'Identify the problem by gathering information and questioning the users', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101503, 1015, 'Establish a plan of action to resolve the problem', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101504, 1015, 'Document the findings, actions and outcomes', 0);
