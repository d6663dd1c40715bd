-- Chapters and exam objectives of NF-110.
-- Chapter 5 was added to the blueprint after chapter 4 and is taught before it, so
-- the display order (seqno) differs from the id order. Objective ids are three digits
-- (chapter number, then objective), as the study guide's objective tags expect.

INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'Network Models and Media', 1, 110);
INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (2, 'IP Addressing and Subnetting', 2, 110);
INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (3, 'Switching and Routing', 3, 110);
INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (4, 'Troubleshooting and Operations', 5, 110);
INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (5, 'Network Services and Security', 4, 110);

INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (101, 'Compare the layers of the OSI and TCP/IP models', 1, 1);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (102, 'Identify cable types, connectors and their uses', 2, 1);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (103, 'Compare common network topologies', 3, 1);

INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (201, 'Explain IPv4 address classes, private ranges and special addresses', 1, 2);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (202, 'Calculate subnets, hosts and masks with CIDR notation', 2, 2);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (203, 'Describe IPv6 address types and notation', 3, 2);

INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (301, 'Explain how switches forward frames and use VLANs', 1, 3);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (302, 'Compare static and dynamic routing', 2, 3);

INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (401, 'Apply a structured troubleshooting method', 1, 4);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (402, 'Use command-line tools to diagnose connectivity', 2, 4);

INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (501, 'Describe DHCP, DNS and NAT', 1, 5);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (502, 'Identify common ports and protocols', 2, 5);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (503, 'Apply basic network security controls', 3, 5);
