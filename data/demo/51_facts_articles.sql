-- Articles and the other reading kinds: How to (7), Articles (8), Study Tips (9 and 27),
-- Glossary (10), Hands On (11), Online References (12), Videos (45), Key Terms (46),
-- Additional Learning (47). Web addresses are examples only.

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2040, 'How to calculate a subnet in your head',
'<p>You will not have a calculator in the exam room, and you do not need one.</p>
<ol>
<li>Write down the powers of two once, on the scratch sheet: 128 64 32 16 8 4 2 1.</li>
<li>From the prefix, find the octet that is only partly network bits (/20 is the third octet, /27 the fourth).</li>
<li>Count the network bits that fall into that octet and add up that many values from the left: for /27 that is three, 128 + 64 + 32 = 224. That is the mask octet.</li>
<li>The block size is 256 minus the mask octet: 256 - 224 = 32.</li>
<li>List the multiples of the block size (0, 32, 64, 96 ...) and find the one just at or below the host''s octet. That is the network; one less than the next multiple is the broadcast.</li>
</ol>
<p>With practice this takes under thirty seconds per question.</p>',
'7', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2041, 'How to read traceroute output',
'<p>A typical run from a branch office PC:</p>
<pre>
 1    1 ms    1 ms    1 ms  192.168.1.1
 2    9 ms    8 ms    9 ms  100.64.12.1
 3    *       *       *     Request timed out.
 4   21 ms   20 ms   22 ms  203.0.113.9
</pre>
<ul>
<li>Each line is one hop; the three times are three probes.</li>
<li>A line of asterisks that is followed by further hops usually means a router that does not answer probes, not a fault.</li>
<li>Asterisks from some hop to the end mean the path stops there: look at that hop and the link after it.</li>
<li>A jump in time that stays high for every later hop shows where the delay is added; a jump at one hop only is that router answering slowly.</li>
</ul>',
'7', 0, -1);

-- Hidden: the blueprint no longer covers hubs.
INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2042, 'How to configure a hub',
'<p>Hubs have nothing to configure: they repeat every bit out of every port. This article was retired with the hub from the exam blueprint.</p>',
'7', -1, 0);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2043, 'Why IPv6 took so long',
'<p>IPv6 was standardised in the late 1990s, yet for twenty years most traffic stayed on IPv4. The reasons are mostly economic. NAT and private addresses stretched the IPv4 space far beyond what anyone expected. Running two protocols side by side (dual stack) costs money before it saves any. And nobody wanted to be first: content providers waited for users, and providers waited for content.</p>
<p>What changed the picture was mobile networks. A carrier with tens of millions of handsets cannot hand out public IPv4 addresses, and carrier-grade NAT is expensive, so many mobile networks now run IPv6 first and translate to IPv4 at the edge.</p>
<p>For the exam, remember that IPv6 is not "IPv4 with longer addresses": no broadcast, no NAT needed, link-local addresses on every interface and automatic configuration built in.</p>
<iref source="ORV-RESEARCH">',
'8', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2044, 'The hidden cost of a flat network',
'<p>Many small companies run every device in one VLAN and one subnet. It works, until it does not.</p>
<ul>
<li><b>Broadcasts</b> reach every device: ARP, DHCP and discovery protocols from 500 devices keep every network card busy.</li>
<li><b>Security</b>: the guest laptop, the payment terminal and the file server can all talk to each other. One infected machine can reach everything.</li>
<li><b>Troubleshooting</b>: with no boundaries, a loop or a faulty card takes down the whole site at once.</li>
</ul>
<p>Splitting the network into VLANs for staff, servers, guests, voice and management, with filtering between them, is cheap with managed switches and pays for itself the first time something goes wrong.</p>',
'8', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2045, 'Learn the OSI model before anything else',
'<p>Almost every question in this exam can be placed at a layer: a cable fault is layer 1, a VLAN mistake layer 2, a wrong mask layer 3, a blocked port number layer 4. Candidates who can place a problem at its layer eliminate half the options at once.</p>
<p>Spend your first study session on the model alone, and come back to its table whenever a new topic starts.</p>',
'9', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2046, 'Practise subnetting every day',
'<p>Subnetting questions are the ones candidates most often run out of time on. Five minutes a day for two weeks beats a whole weekend before the exam: pick a random address and prefix, and work out the network, broadcast and host range by hand.</p>',
'27', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2047, 'Broadcast domain',
'<p>The set of devices that receive each other''s broadcast frames. Switches forward broadcasts, routers do not, so every router interface and every VLAN bounds a broadcast domain.</p>',
'10', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2048, 'Collision domain',
'<p>The part of a network in which two frames sent at once collide. Every port of a hub shares one collision domain; every switch port is a collision domain of its own, and a full-duplex link has no collisions at all.</p>',
'10', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2049, 'Latency and jitter',
'<p><b>Latency</b> is the time a packet takes from sender to receiver; <b>jitter</b> is how much that time varies from packet to packet. Voice and video suffer more from jitter than from a steady delay.</p>',
'10', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2050, 'Build a two-VLAN lab',
'<p>You need one managed switch, one router (or a Layer 3 switch) and two PCs.</p>
<ol>
<li>Create VLAN 10 and VLAN 20 on the switch and put one PC''s port in each.</li>
<li>Give the PCs addresses in 192.168.10.0/24 and 192.168.20.0/24, with .1 as their gateways.</li>
<li>Ping from one PC to the other: it fails, because nothing routes between the VLANs.</li>
<li>Make the switch port to the router an 802.1Q trunk and give the router one subinterface per VLAN, holding the .1 addresses.</li>
<li>Ping again: it works. Run tracert and see the router as the first hop.</li>
</ol>',
'11', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2051, 'Online references for NF-110',
'<ul>
<li><a href="https://www.interlink-cert.example/exams/nf-110/objectives.htm" target="_blank">NF-110 exam objectives</a>, from the certification board</li>
<li><a href="https://standards.example/rfc/rfc1918" target="_blank">RFC 1918</a>, address allocation for private internets</li>
<li><a href="https://standards.example/rfc/rfc4291" target="_blank">RFC 4291</a>, IPv6 addressing architecture</li>
<li><a href="https://www.quizmill.example/community/nf110.htm" target="_blank">NF-110 study group</a>, questions and answers from other candidates</li>
</ul>',
'12', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2052, 'Subnetting walkthrough (video)',
'<p>A twelve-minute walkthrough of the block-size method with five worked examples.</p>
<p><a href="https://media.quizmill.example/nf110/subnetting-walkthrough.htm" target="_blank">Watch the video</a></p>',
'45', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2053, 'Default gateway',
'<p>The router address a host sends packets to when the destination is not on its own subnet. It must be in the same subnet as the host.</p>',
'46', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2054, 'Subnet mask',
'<p>A 32-bit value whose 1 bits mark the network part of an IPv4 address, written like an address (255.255.255.0) or as a prefix length (/24).</p>',
'46', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2055, 'ARP',
'<p>The Address Resolution Protocol finds the MAC address that belongs to an IPv4 address on the local network: a broadcast request, a unicast reply, and an entry in the ARP cache.</p>',
'46', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2056, 'Software-defined networking',
'<p>Software-defined networking separates the <b>control plane</b>, which decides where traffic goes, from the <b>data plane</b>, which forwards it. A central controller programs many switches through an API instead of an engineer configuring each box by hand. NF-110 only asks you to recognise the terms; the professional-level exams go further.</p>',
'47', 0, -1);
