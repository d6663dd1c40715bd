-- The study guide: preface (13), chapters (15, numbered in link order), appendix B (17);
-- appendix A is made of the study tips of type 9. Types 14, 16 and 18 are editors' parts
-- that the guide reads but does not print.
--
-- Guide markup: <obj id=...> names an objective whose questions the chapter offers for
-- practice (objective ids have three digits); <ques id=... style="inline"> shows a
-- question with its answers, <ques id=...> links to it. ${...} are filled from the open
-- package (drillPackName, drillPackCode, vendor, TestCode and others).

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2060, 'Preface',
'<p>This guide covers every objective of the ${vendor} exam ${TestCode}. It is built from the same notes as the rest of ${drillPackName}, arranged as a book: one chapter for each part of the exam blueprint, each followed by practice questions on its objectives.</p>
<p>Work through it in order. At the end of a chapter, take its quiz first; when you score well there, take the practice questions, which are written at exam difficulty. Appendix A collects the study tips and appendix B is a checklist for the day of the exam.</p>',
'13', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2061, 'Network models and media',
'<obj id="101"><obj id="102"><obj id="103">
<p>Every other topic rests on two things: the layer models, which tell you where a function or a fault belongs, and the physical media that carry the bits.</p>
<p>The OSI model has seven layers and the TCP/IP model four. Learn the name, number and data unit of each OSI layer, and which devices and protocols work at layers 1 to 4. Then test yourself:</p>
<ques id="1001" style="inline">
<p>Copper twisted pair reaches 100 metres per channel; beyond that, or between buildings, use fiber. Know the difference between single-mode and multimode fiber, the common connectors and the two RJ-45 wiring standards. A question on cable lengths: <ques id="1003"></p>
<p>Finally, recognise the star, bus, ring and mesh topologies and their weak points.</p>',
'15', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2062, 'IP addressing and subnetting',
'<obj id="201"><obj id="202"><obj id="203">
<p>This is the chapter that decides most results. Know the private and special IPv4 ranges by heart, then practise subnetting until it is automatic.</p>
<p><img src=''subnet_plan.svg'' alt="Address plan of a branch office"></p>
<p>The plan above splits one /24 among LANs of different sizes, the largest first. Check that you could have drawn it yourself, then answer:</p>
<ques id="1007" style="inline">
<p>IPv6 carries a smaller share of the exam: its notation rules, the address types and their prefixes, and how a host configures itself.</p>',
'15', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2063, 'Switching, routing, services and troubleshooting',
'<obj id="301"><obj id="302"><obj id="501"><obj id="502"><obj id="503"><obj id="401"><obj id="402">
<p>Switches forward frames by MAC address within a VLAN; routers forward packets between subnets by the longest matching prefix. Be ready to explain VLANs and trunks, why Spanning Tree exists, and how administrative distance picks between routing sources: <ques id="1012"></p>
<p>For the network services, know the DHCP exchange, the DNS record types and the forms of NAT, and the well-known port numbers of the common protocols. For security, know the controls that a technician applies on switches and wireless networks.</p>
<p>Troubleshooting questions test the order of the seven steps and the right command-line tool for each symptom.</p>',
'15', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2064, 'Exam-day checklist',
'<ul>
<li>Bring two forms of identification; the test centre checks both.</li>
<li>Arrive 15 minutes early. You may not take notes in; you will get a scratch sheet, so write the powers of two on it first.</li>
<li>You have 90 minutes for the exam. Mark questions you are unsure of and come back at the end rather than stalling.</li>
<li>Read every word of a question: "Choose two" means exactly two.</li>
<li>On case studies, read the questions first, then look for the answers in the case text.</li>
</ul>',
'17', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2065, 'Objective map',
'<p>Chapter 1: objectives 1.1 to 1.3. Chapter 2: 2.1 to 2.3. Chapter 3: 3.1, 3.2, 5.1 to 5.3, 4.1 and 4.2.</p>',
'14', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2066, 'Lab kit',
'<p>One managed switch with VLAN support, one router with two Ethernet ports, two PCs and a handful of patch cables are enough for every lab in this guide.</p>',
'16', 0, -1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (2067, 'Revision plan',
'<p>Week 1: chapter 1 and the OSI table. Week 2: chapter 2, subnetting every day. Week 3: chapter 3. Week 4: Tests A, B and D, then the final test.</p>',
'18', 0, -1);
