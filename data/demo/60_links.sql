-- Links between notes, objectives and questions.
--
-- objective_fact places a note under an exam objective, in seqno order; a note without
-- such a link is left out of the note lists and counts. Article 2044 belongs to two
-- objectives. The study guide's parts hang under the objective their chapter starts with.

INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2001, 101, 1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2002, 101, 2);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2045, 101, 3);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2060, 101, 90);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2061, 101, 91);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2065, 101, 92);

INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2004, 102, 1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2005, 102, 2);

INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2003, 103, 1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2022, 103, 2);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2042, 103, 3);

INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2006, 201, 1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2008, 201, 2);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2062, 201, 92);

INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2007, 202, 1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2023, 202, 2);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2040, 202, 3);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2046, 202, 4);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2052, 202, 5);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2054, 202, 6);

INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2009, 203, 1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2043, 203, 2);

INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2010, 301, 1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2011, 301, 2);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2012, 301, 3);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2044, 301, 4);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2047, 301, 5);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2048, 301, 6);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2050, 301, 7);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2055, 301, 8);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2063, 301, 93);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2066, 301, 91);

INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2013, 302, 1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2053, 302, 2);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2056, 302, 3);

INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2019, 401, 1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2064, 401, 90);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2067, 401, 91);

INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2020, 402, 1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2041, 402, 2);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2049, 402, 3);

INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2014, 501, 1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2015, 501, 2);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2016, 501, 3);

INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2017, 502, 1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2051, 502, 2);

INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2018, 503, 1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2021, 503, 2);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (2044, 503, 3);

-- question_fact: every note a question or its explanation refers to, and nothing else.
INSERT INTO question_fact (ques_id, fact_id) VALUES (1001, 2001);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1002, 2002);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1003, 2004);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1004, 2004);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1005, 2003);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1006, 2008);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1007, 2007);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1007, 2031);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1008, 2023);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1009, 2009);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1010, 2010);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1011, 2011);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1012, 2013);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1013, 2014);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1014, 2017);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1015, 2019);

INSERT INTO question_fact (ques_id, fact_id) VALUES (1016, 2001);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1016, 2030);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1017, 2005);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1018, 2003);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1019, 2008);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1020, 2007);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1021, 2007);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1022, 2009);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1023, 2012);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1024, 2013);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1025, 2015);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1026, 2017);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1027, 2018);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1028, 2020);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1029, 2019);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1030, 2020);

INSERT INTO question_fact (ques_id, fact_id) VALUES (1031, 2002);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1032, 2008);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1033, 2013);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1034, 2018);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1035, 2020);

INSERT INTO question_fact (ques_id, fact_id) VALUES (1036, 2004);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1037, 2003);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1038, 2007);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1039, 2009);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1040, 2011);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1041, 2013);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1042, 2016);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1043, 2017);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1044, 2021);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1045, 2019);

INSERT INTO question_fact (ques_id, fact_id) VALUES (1046, 2007);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1047, 2014);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1048, 2011);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1049, 2018);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1050, 2021);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1051, 2005);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1052, 2019);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1053, 2019);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1054, 2053);

INSERT INTO question_fact (ques_id, fact_id) VALUES (1055, 2001);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1056, 2006);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1057, 2010);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1058, 2017);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1059, 2018);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1060, 2007);

INSERT INTO question_fact (ques_id, fact_id) VALUES (1061, 2019);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1062, 2001);
INSERT INTO question_fact (ques_id, fact_id) VALUES (1063, 2009);
