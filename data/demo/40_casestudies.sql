-- Case studies and the questions that refer to them.
--
-- casetype 0, 84 and null are headed "Case Study: "; other kinds up to 90 are listed
-- without that heading; kinds above 90 are shared exhibits that only their questions show.
-- The case-study viewer splits the text into tabs at <tab=...> or <ov:cstab caption=...>
-- and a tab into sub-sections at <rb=...> or <ov:csrb caption=...>.

-- 1: tabs and sub-sections in the short form; the text keeps its own <br> breaks.
INSERT INTO casestudy (id, casetitle, content, casetype, dummy) VALUES (1, 'Harborview Clinic branch office',
'<p><b>Harborview Clinic</b> is opening a second site in a rented two-storey building across town. You are the network technician responsible for the new branch.</p>
<tab=Background>
<p>The main clinic already runs every shared service: the patient records system, the DHCP and DNS server (10.50.0.10) and the internet connection. The branch reaches them over a site-to-site VPN.<br>
Staff expect the branch to work exactly like the main clinic: the same printers, the same log-on, the same Wi-Fi name.</p>
<tab=Requirements>
<rb=Network>
<p>The branch has been given the block 10.50.8.0/24. It is to be divided into these VLANs:<br>
VLAN 10, Staff: 40 desktop PCs and 4 printers<br>
VLAN 20, Exam rooms: 12 rooms with a PC, a tablet and a vital-signs monitor each, 25 devices at most once spares are added<br>
VLAN 30, Guest Wi-Fi: internet access only<br>
VLAN 99, Management: switch and access point management addresses</p>
<rb=Devices>
<p>One branch router with a single Gigabit LAN port and a WAN port to the internet provider.<br>
Two 24-port managed switches, one on each floor, joined by a single fiber uplink.<br>
Four ceiling-mounted access points, powered over Ethernet.</p>
<rb=Services>
<p>Addresses must come from the DHCP server at the main clinic so that every lease is logged in one place. The branch router must not run a DHCP server of its own.</p>
<tab=Floor plan>
<p><img src=''clinic_floorplan.svg'' alt="Floor plan of the branch with the two switches and four access points"></p>',
0, 'jsl');

-- 2: the tagged form of tabs and sub-sections, with quoted and unquoted captions.
INSERT INTO casestudy (id, casetitle, content, casetype, dummy) VALUES (2, 'Northwind Freight warehouse wireless',
'<p>Northwind Freight runs a 6,000 square-metre warehouse with steel racking up to nine metres high. Pickers use handheld barcode scanners that must stay connected everywhere on the floor.</p>
<ov:cstab caption="Overview">
<p>Eight access points were installed two years ago, all with the factory settings. Since then the racking has been extended and a second shift has started. The scanners log on with a shared passphrase that has never been changed, and several former temporary workers know it.</p>
<ov:cstab caption="Site survey">
<ov:csrb caption=''Coverage''>
<p>Signal strength is above -67 dBm in every aisle except aisles 7 to 9, where it falls to -75 dBm behind the new racking.</p>
<ov:csrb caption=''Interference''>
<p>In the 2.4 GHz band the eight access points use channels 1, 3, 5, 6, 6, 8, 11 and 11. The survey tool reports heavy co-channel and adjacent-channel interference in the middle of the building. See the exhibit for the channel spectrum.</p>
<ov:csrb caption=Scanners>
<p>The scanners support 802.11n in the 2.4 GHz band only, and WPA2 and WPA3 in both Personal and Enterprise modes.</p>
<ov:cstab caption="Security policy">
<p>Company policy now requires every user of the wireless network to log on with an individual account, checked against the company directory through a RADIUS server, so that access can be removed when someone leaves.</p>',
84, 'jsl');

-- 3: plain text whose line breaks the engine turns into HTML breaks.
INSERT INTO casestudy (id, casetitle, content, casetype, dummy) VALUES (3, 'Lakeside Library network refresh',
'Lakeside Public Library is replacing its network over one weekend.' || char(13,10) ||
'The main building and the children''s wing stand 120 metres apart and are joined by an underground duct.' || char(13,10) ||
'Today a Category 5e cable in that duct links the two buildings, and it drops the link whenever the weather is wet.' || char(13,10) ||
'The library wants at least 1 Gbit/s between the buildings and no electrical connection between them, after lightning damaged equipment last summer.' || char(13,10) ||
'Inside each building, Category 6 cable runs from the wiring closet to the desks.' || char(13,10) ||
'Staff report that the public PCs in the children''s wing lose their connection several times a day.',
NULL, 'rtp');

-- 4: a scenario (kind 1): listed, but without the "Case Study: " heading.
INSERT INTO casestudy (id, casetitle, content, casetype, dummy) VALUES (4, 'Branch router outage',
'<p>At 08:10 the Riverside branch reported that nobody can reach the head-office servers. Phones on the local network and local printing still work.</p>
<tab=Ticket>
<p>Ticket 4471, opened 08:10 by the branch manager: "Nothing at head office works since we opened this morning. The internet is down too. The cleaners were in overnight."</p>
<tab=Router log>
<pre>
08:02:11 link: interface Gi0/1 (WAN) changed state to down
08:02:12 line protocol on interface Gi0/1 changed state to down
08:02:40 OSPF neighbour 10.255.0.1 on Gi0/1 changed from FULL to DOWN
08:02:40 route 0.0.0.0/0 via 10.255.0.1 withdrawn
</pre>',
1, 'rtp');

-- 5: a shared exhibit (kind 95): not listed as a case study, shown by its question only.
INSERT INTO casestudy (id, casetitle, content, casetype, dummy) VALUES (5, 'Campus core topology',
'<p><img src=''campus_core.svg'' alt="Two distribution switches between the core and the user access switches"></p>
<p>Both distribution switches run a first-hop redundancy protocol and share the virtual gateway address 10.1.10.1 on the user VLAN. Distribution switch 1 has the interface address 10.1.10.2 and distribution switch 2 the address 10.1.10.3.</p>',
95, 'mkr');

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1046, 202, 0, 2, 0, 1,
'<p class="instruction i1359">Refer to the case study to answer this question.</p>
<p>The exam-room VLAN must hold up to 25 devices. Which is the smallest subnet that fits?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>25 devices plus the gateway need 26 addresses. A /27 gives 30 usable addresses; a /28 gives only 14. A /26 or /25 would work but would waste space the branch needs for its other VLANs.</p>
<!#=2007>',
'', 'jsl', 'NF-110 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104601, 1046, '/28', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104602, 1046, '/27', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104603, 1046, '/26', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104604, 1046, '/25', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1047, 501, 0, 1, 1, 1,
'<p class="instruction i1351">This question refers to the case study.</p>
<p>The new tablets in the exam rooms get no IP address. What must be configured on the branch router?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>DHCP Discover messages are broadcasts and do not cross a router. A DHCP relay (often configured as an "IP helper" address) on the exam-room VLAN interface forwards them as unicasts to 10.50.0.10 at the main clinic, which the requirements demand.</p>
<p>A local DHCP pool (<seq no="B" />) is forbidden by the requirements, static addresses (<seq no="C" />) do not scale to tablets and a DNS forwarder (<seq no="D" />) hands out no addresses.</p>
<!#=2014>',
'', 'jsl', 'NF-110 objective 5.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104701, 1047, 'A DHCP relay that forwards requests to 10.50.0.10', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104702, 1047, 'A DHCP server pool for the exam-room VLAN', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104703, 1047, 'Static IP addresses for every tablet', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104704, 1047, 'A DNS forwarder', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1048, 301, 0, 2, 0, 1,
'<p class="instruction i1359">Refer to the case study to answer this question.</p>
<p>Devices of every VLAN on the upstairs switch must reach the branch router, which has one LAN port. Which two configurations are needed?</p>
<p class="instruction i1436">Choose two.</p>',
'<p><b>Answers:</b> <seq no="A" />, <seq no="B" /></p>' || char(13,10) ||
'<p>The uplink between the switches has to carry all four VLANs, so it must be an 802.1Q trunk, and so must the link to the router. The router then needs one subinterface per VLAN, each tagged with its VLAN ID and holding that VLAN''s gateway address: the "router on a stick" design.</p>
<p>Putting every port in VLAN 1 (<seq no="C" />) would throw away the separation the design asks for; port security (<seq no="D" />) and disabling STP (<seq no="E" />) do nothing for inter-VLAN traffic.</p>
<!#=2011>',
'', 'jsl', 'NF-110 objective 3.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104801, 1048, 'Configure the uplink between the two switches as an 802.1Q trunk', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104802, 1048, 'Configure a subinterface for each VLAN on the router''s LAN port', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104803, 1048, 'Put every switch port in VLAN 1', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104804, 1048, 'Enable port security on the uplink', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104805, 1048, 'Disable Spanning Tree on both switches', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1049, 503, 0, 2, 0, 2,
'<p class="instruction i1359">Refer to the case study to answer this question.</p>
<p>Which wireless security configuration meets the new company policy?</p>',
'<p><b>Answer:</b> <seq no="C" /></p>' || char(13,10) ||
'<p>The policy asks for individual accounts checked against the directory through RADIUS: that is Enterprise mode, 802.1X authentication, and WPA3-Enterprise is the strongest mode the scanners support.</p>
<p>Any Personal mode (<seq no="A" />, <seq no="B" />) still relies on one shared passphrase, however often it is changed. Hiding the network name (<seq no="D" />) is no security control.</p>
<!#=2018>',
'', 'jsl', 'NF-110 objective 5.3', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104901, 1049, 'WPA2-Personal with a new, longer passphrase', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104902, 1049, 'WPA3-Personal', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104903, 1049, 'WPA3-Enterprise with 802.1X authentication against a RADIUS server', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (104904, 1049, 'An open network with the SSID hidden', 0);

-- Case study plus an exhibit picture of its own.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1050, 402, 0, 2, 0, 2,
'<p class="instruction i1359">Refer to the case study to answer this question.</p>
<p class="instruction i1355">Click the Exhibit button to view the channel spectrum.</p>
<p>Which channel plan should the 2.4 GHz radios of the access points use?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>A 2.4 GHz channel is about 20 MHz wide while channel numbers are only 5 MHz apart, so only channels 1, 6 and 11 do not overlap. Neighbouring access points should alternate between those three; access points on the same channel then share airtime instead of corrupting each other''s frames.</p>
<p>Channels 1, 2 and 3 (<seq no="B" />) and 3, 6 and 9 (<seq no="C" />) overlap each other, and one channel everywhere (<seq no="D" />) makes every access point compete for the same airtime.</p>
<!#=2021>',
'wifi_channels.png', 'jsl', 'NF-110 objective 4.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105001, 1050, '1, 6 and 11', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105002, 1050, '1, 2 and 3', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105003, 1050, '3, 6 and 9', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105004, 1050, 'The same channel on every access point', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1051, 102, 0, 1, 1, 3,
'<p class="instruction i1351">This question refers to the case study.</p>
<p>Which medium should replace the cable between the two buildings?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>Fiber carries light, not current, so it isolates the buildings electrically and ignores the damp; multimode fiber with 1000BASE-SX reaches several hundred metres at 1 Gbit/s.</p>
<p>Any copper cable (<seq no="B" />, <seq no="C" />, <seq no="D" />) keeps the electrical path, and twisted pair is limited to 100 metres anyway.</p>
<!#=2005>',
'', 'rtp', 'NF-110 objective 1.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105101, 1051, 'Multimode fiber', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105102, 1051, 'Category 6 cable', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105103, 1051, 'Coaxial cable', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105104, 1051, 'A new Category 5e cable rated for outdoor use', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1052, 401, 0, 2, 0, 3,
'<p class="instruction i1351">This question refers to the case study.</p>
<p>The technician suspects that the wet cable between the buildings causes the dropouts in the children''s wing. Which step of the troubleshooting method comes next?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>A suspicion is a theory of probable cause; the next step is to test it, for example by checking the interface error counters of the link or testing the cable after rain. Only a confirmed theory leads to a plan of action (<seq no="B" />).</p>
<!#=2019>',
'', 'rtp', 'NF-110 objective 4.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105201, 1052, 'Test the theory to determine the cause', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105202, 1052, 'Establish a plan of action to resolve the problem', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105203, 1052, 'Document the findings, actions and outcomes', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105204, 1052, 'Verify full system functionality', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1053, 402, 0, 2, 0, 4,
'<p class="instruction i1359">Refer to the scenario to answer this question.</p>
<p>What should the technician check first?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>The log shows the WAN interface going down at the physical layer first; the lost OSPF neighbour and the withdrawn default route follow from it. Start at the bottom: the cable and port of Gi0/1 (the cleaners were in overnight) and the provider''s circuit.</p>
<p>OSPF (<seq no="B" />) and the default route (<seq no="D" />) are symptoms here, and DNS (<seq no="C" />) cannot take a link down.</p>
<!#=2019>',
'', 'rtp', 'NF-110 objective 4.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105301, 1053, 'The cable and port of the WAN interface and the provider''s circuit', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105302, 1053, 'The OSPF configuration of the branch router', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105303, 1053, 'The DNS server at head office', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105304, 1053, 'The static default route', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1054, 302, 0, 1, 0, 5,
'<p class="instruction i1359">Refer to the case study to answer this question.</p>
<p>Which address should the PCs of the user VLAN use as their default gateway?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>With a first-hop redundancy protocol the PCs point at the virtual address, which whichever distribution switch is active answers for. If the PCs used the interface address of one switch (<seq no="B" />, <seq no="C" />), they would lose their gateway when that switch fails.</p>
<!#=2053>',
'', 'mkr', 'NF-110 objective 3.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105401, 1054, '10.1.10.1', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105402, 1054, '10.1.10.2', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105403, 1054, '10.1.10.3', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (105404, 1054, '10.1.0.1', 0);
