-- Interactive questions of Tests B and C: fill in the blank, drag and drop, and choose
-- and reorder, each in its current form (an SMXML element) and in the older forms the
-- engine still reads (the question tag form, the tag lists of drag and drop and of
-- choose and reorder, and the ordering questions of type 5).
--
-- A module question has one answer row, whose correct column holds the question's
-- marks; the raw marks the page earns are scaled to it. Drag and drop and fill in the
-- blank are all or nothing (1 mark); choose and reorder gives part marks.

-- Fill in the blank, current form, exact matching.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1101, 202, 2, 2, 0, 0,
'<p>A host is configured with the address 192.168.10.77 and the mask 255.255.255.192. Complete the description of its subnet.</p>',
'<p>A mask of 255.255.255.192 is a /26: the last octet keeps 2 network bits, so the subnets step by 64 (0, 64, 128, 192). The address 77 lies in the subnet that starts at 64 and ends at 127.</p>
<p>The first address of a subnet names the subnet and the last is its broadcast address; neither can be given to a host, so a /26 has 2^6 - 2 = 62 usable host addresses.</p>',
'', 'mkr', 'NF-110 objective 2.2',
'<SMXML type="9"><text matchtype="0">The host is in subnet %{192.168.10.64}%/26. The broadcast address of that subnet is %{192.168.10.127}%, and the subnet has %{62}% usable host addresses.</text></SMXML>');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (110101, 1101, '', 1);

-- Drag and drop, current form, on a picture of the package.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1103, 101, 2, 1, 0, 0,
'<p>Each of the three layers below is the layer at which one of the devices makes its forwarding decision. Place the right device on each layer. One device is not used.</p>',
'<p>A router forwards packets by their IP address (layer 3), a switch forwards frames by their MAC address (layer 2) and a hub repeats the electrical signal out of every port without reading any address (layer 1).</p>
<p>A web proxy works on the requests of the application protocol, at layer 7, so it belongs to none of the three.</p>',
'', 'jsl', 'NF-110 objective 1.1',
'<SMXML type="1" bgimg="dnd_osi_devices.svg" path="">
<box id="L3" key="layer3" placeholder="1" anskey="router" left="250" top="22" width="150" height="40" title="Device of layer 3">Drop here</box>
<box id="L2" key="layer2" placeholder="1" anskey="switch" left="250" top="94" width="150" height="40" title="Device of layer 2">Drop here</box>
<box id="L1" key="layer1" placeholder="1" anskey="hub" left="250" top="166" width="150" height="40" title="Device of layer 1">Drop here</box>
<box id="D1" key="switch" left="455" top="44" width="120" height="34">Switch</box>
<box id="D2" key="proxy" left="455" top="86" width="120" height="34">Web proxy</box>
<box id="D3" key="router" left="455" top="128" width="120" height="34">Router</box>
<box id="D4" key="hub" left="455" top="170" width="120" height="34">Hub</box>
</SMXML>');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (110301, 1103, '', 1);

-- Choose and reorder, current form, the order does not count.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1106, 201, 3, 1, 0, 0,
'<p>Which of these address ranges are the private IPv4 ranges of RFC 1918? Move each of them into your answer.</p>',
'<p>RFC 1918 sets aside 10.0.0.0/8, 172.16.0.0/12 and 192.168.0.0/16 for private networks; routers on the Internet do not forward them.</p>
<p>100.64.0.0/10 is the shared space of carrier-grade NAT, 169.254.0.0/16 is link-local (APIPA) and 224.0.0.0/4 is multicast.</p>',
'', 'mkr', 'NF-110 objective 2.1',
'<SMXML type="6"><list headingcorrect="Private ranges" headingall="Address ranges" allowsort="0">
*10.0.0.0/8
*172.16.0.0/12
*192.168.0.0/16
100.64.0.0/10
169.254.0.0/16
224.0.0.0/4
</list></SMXML>');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (110601, 1106, '', 2);

-- Fill in the blank, older question form, letter case ignored.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1102, 501, 2, 1, 0, 0,
'<p>Complete the sentence about DNS records.</p>',
'<p>An A record maps a name to an IPv4 address and an AAAA record to an IPv6 address. A PTR record, kept in the reverse zones under in-addr.arpa and ip6.arpa, maps an address back to a name.</p>',
'', 'rtp', 'NF-110 objective 5.1',
'<Question type="9"><SMXML><text matchtype="1">A record of type %{AAAA}% maps a host name to an IPv6 address, and a record of type %{PTR}% maps an address back to a host name.</text></SMXML></Question>');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (110201, 1102, '', 1);

-- Choose and reorder, current form, the order counts.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1105, 401, 2, 2, 0, 0,
'<p>Build the troubleshooting method step by step: move the steps it has into your answer and put them in their order. Two of the steps offered do not belong to it.</p>',
'<p>The method runs: identify the problem; establish a theory of probable cause; test the theory; establish a plan of action; implement the solution or escalate; verify full system functionality; document the findings, actions and outcomes.</p>
<p>Replacing hardware or rebooting everything before the problem is understood destroys evidence and can cause new faults.</p>',
'', 'rtp', 'NF-110 objective 4.1',
'<SMXML type="6"><list headingcorrect="Your steps, in order" headingall="Steps to choose from" allowsort="1">
*Identify the problem
*Establish a theory of probable cause
*Test the theory to determine the cause
*Establish a plan of action
*Implement the solution or escalate
*Verify full system functionality
*Document findings, actions and outcomes
Replace the suspect hardware first
Reboot every device on the network
</list></SMXML>');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (110501, 1105, '', 3);

-- Choose and reorder, the ordering questions of type 5: every option belongs to the
-- answer and the order counts.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1108, 101, 2, 1, 0, 0,
'<p>Put the four layers of the TCP/IP model in order, starting with the layer nearest the cable.</p>',
'<p>From the bottom up the TCP/IP model has the Link layer (Ethernet, Wi-Fi), the Internet layer (IP), the Transport layer (TCP, UDP) and the Application layer (HTTP, DNS and the rest).</p>',
'', 'jsl', 'NF-110 objective 1.1',
'<Type=5>
<Item name=Link >
<Item name=Internet >
<Item name=Transport >
<Item name=Application >');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (110801, 1108, '', 2);

-- Drag and drop, the tag list of the older form. Positions are in the old units
-- (x and widths 4.57 to a pixel, y and heights 4); the picture path names the
-- author's folder, which the package folder replaces.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1104, 502, 3, 1, 0, 0,
'<p>Place the well-known port number of each protocol next to it. One port number is not used.</p>',
'<p>HTTPS listens on TCP port 443, SSH on TCP port 22 and DNS on port 53 (UDP for most queries, TCP for zone transfers and large answers).</p>
<p>Port 25 is SMTP, the transfer of mail between servers.</p>',
'', 'mkr', 'NF-110 objective 5.2',
'<Type=1><BackPic=dnd_ports.svg><BackPath=C:\Authoring\NF110\dnd_ports.svg>
<Key=https><Caption=Port><AnsKey=k443><X=1280><Y=80><Height=144><Width=412><PlaceHolder=1><BackColor=16777215>
<Key=ssh><Caption=Port><AnsKey=k22><X=1280><Y=340><Height=144><Width=412><PlaceHolder=1><BackColor=16777215>
<Key=dns><Caption=Port><AnsKey=k53><X=1280><Y=600><Height=144><Width=412><PlaceHolder=1><BackColor=16777215>
<Key=k443><Caption=443><AnsKey=><X=1851><Y=120><Height=136><Width=412><PlaceHolder=0><BackColor=15724527>
<Key=k25><Caption=25><AnsKey=><X=1851><Y=288><Height=136><Width=412><PlaceHolder=0><BackColor=15724527>
<Key=k22><Caption=22><AnsKey=><X=1851><Y=456><Height=136><Width=412><PlaceHolder=0><BackColor=15724527>
<Key=k53><Caption=53><AnsKey=><X=1851><Y=624><Height=136><Width=412><PlaceHolder=0><BackColor=15724527>');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (110401, 1104, '', 1);

-- Choose and reorder, the tag list of the older form; the order does not count.
INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (1107, 502, 3, 1, 0, 0,
'<p>Which of these protocols encrypt everything they send, logins included? Move them into your answer.</p>',
'<p>SSH, HTTPS and SFTP (which runs over SSH) encrypt the whole session. Telnet, FTP and HTTP send everything in clear text, user names and passwords included.</p>',
'', 'jsl', 'NF-110 objective 5.2',
'<Question type="6"><Check Sequance=0><headingcorect=Encrypted><headingwrong=Protocols>
<Item ListType=1 list name=SSH correctseq=1>
<Item ListType=0 list name=Telnet correctseq=0>
<Item ListType=1 list name=HTTPS correctseq=2>
<Item ListType=0 list name=FTP correctseq=0>
<Item ListType=1 list name=SFTP correctseq=3>
<Item ListType=0 list name=HTTP correctseq=0>
</Question>');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (110701, 1107, '', 2);
