-- Database Basics: a small package of the loopback site's catalogue (tools/quizmillsite),
-- offered for download beside the demo package. One predefined test, Test A, two
-- chapters and a study note per objective; conventions as in demo/30_questions_testa.sql.
-- Its questions are 15001 and up, its notes 15501 and up: ids of its own, since the
-- user's notes, tags and marks are kept by item id alone.

INSERT INTO Paper (id, paper_code, Name, VersionNo, paper_key, Total_time, pass_score,
                   min_adaptive, max_adaptive, pass_adaptive, Time_adaptive,
                   total_ques, Total_test, paper_slno, build_date, eng_configuration)
VALUES (150, 'DB150', 'Database Basics DB-150', '1.0.05', 'DB150-STD-2024',
        60, 700, 25, 40, 650, 60, 8, 1, 'OV-DB150-0001', '2024-06-10 09:00:00',
        '<config skin="Default" discuss="1" guarantee="1" adaptive="0" brand="Orvanta Learning" brand_url="https://www.orvanta.example/" catalog="whatsnew" />');

INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'Relational Concepts', 1, 150);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (101, 'Describe tables, keys and relationships', 1, 1);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (102, 'Apply normalization', 2, 1);
INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (2, 'SQL Queries', 2, 150);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (201, 'Write SELECT statements', 1, 2);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (202, 'Join tables', 2, 2);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (15001, 101, 1, 1, 1, 0,
'<p>Which key uniquely identifies each row of a table?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>The primary key is unique and never empty; a foreign key refers to the primary key of another table.</p>
<!#=15501>',
'', 'ovl', 'DB-150 objective 1.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500101, 15001, 'Foreign key', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500102, 15001, 'Primary key', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500103, 15001, 'Sort key', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500104, 15001, 'Index key', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (15002, 101, 1, 1, 0, 0,
'<p>The column Orders.CustomerId holds values of Customers.Id. What is Orders.CustomerId?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>A column that refers to the primary key of another table is a foreign key.</p>
<!#=15501>',
'', 'ovl', 'DB-150 objective 1.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500201, 15002, 'A primary key', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500202, 15002, 'A foreign key', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500203, 15002, 'A view', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500204, 15002, 'A unique index', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (15003, 102, 1, 1, 1, 0,
'<p>A table stores a customers address again on every order row. Which problem does normalization remove here?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>The same address kept on many rows can be changed on one and not on the others; normalization keeps it once, in the customers row.</p>
<!#=15502>',
'', 'ovl', 'DB-150 objective 1.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500301, 15003, 'Slow indexes', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500302, 15003, 'Redundant data that can become inconsistent', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500303, 15003, 'Missing primary keys', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500304, 15003, 'Too many tables', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (15004, 102, 1, 1, 0, 0,
'<p>What does first normal form require?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>First normal form asks for atomic values: one value per column and no repeating groups of columns.</p>
<!#=15502>',
'', 'ovl', 'DB-150 objective 1.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500401, 15004, 'Every column holds a single value, with no repeating groups', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500402, 15004, 'Every table has a foreign key', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500403, 15004, 'No table has more than ten columns', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500404, 15004, 'Every column has an index', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (15005, 201, 1, 1, 0, 0,
'<p>Which clause keeps only the rows that meet a condition?</p>',
'<p><b>Answer:</b> <seq no="C" /></p>' || char(13,10) ||
'<p>WHERE filters the rows; ORDER BY sorts them and GROUP BY gathers them for aggregates.</p>
<!#=15503>',
'', 'ovl', 'DB-150 objective 2.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500501, 15005, 'ORDER BY', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500502, 15005, 'GROUP BY', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500503, 15005, 'WHERE', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500504, 15005, 'DISTINCT', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (15006, 201, 1, 1, 1, 0,
'<p>Which statement counts the rows of the table Orders?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>COUNT(*) counts rows. SUM adds up the values of a column and cannot take a star.</p>
<!#=15503>',
'', 'ovl', 'DB-150 objective 2.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500601, 15006, 'SELECT COUNT(*) FROM Orders;', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500602, 15006, 'SELECT SUM(*) FROM Orders;', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500603, 15006, 'COUNT Orders;', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500604, 15006, 'SELECT ROWS FROM Orders;', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (15007, 202, 1, 1, 0, 0,
'<p>Which join returns only the rows that have a match in both tables?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>An inner join keeps only matching rows; the outer joins also keep rows without a match.</p>
<!#=15504>',
'', 'ovl', 'DB-150 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500701, 15007, 'LEFT OUTER JOIN', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500702, 15007, 'INNER JOIN', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500703, 15007, 'FULL OUTER JOIN', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500704, 15007, 'CROSS JOIN', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (15008, 202, 1, 1, 0, 0,
'<p>A left join of Customers to Orders returns a customer who has no orders. What do the Orders columns hold in that row?</p>',
'<p><b>Answer:</b> <seq no="A" /></p>' || char(13,10) ||
'<p>Where the right table has no matching row, a left outer join fills its columns with NULL.</p>
<!#=15504>',
'', 'ovl', 'DB-150 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500801, 15008, 'NULL', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500802, 15008, 'Zero', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500803, 15008, 'Empty strings', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1500804, 15008, 'The values of the row before', 0);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (15501, 'Tables, keys and relationships',
'<p>A relational database keeps its data in <b>tables</b> of rows and columns. The <b>primary key</b> identifies each row of a table uniquely; a <b>foreign key</b> is a column whose values refer to the primary key of another table, which is how tables are related.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (15501, 101, 1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (15502, 'Normalization',
'<p>Normalization removes <b>redundant</b> data, which can otherwise be changed in one place and not in another. <b>First normal form</b> asks for one value in every column and no repeating groups; second and third normal form move every column that does not depend on the whole key into a table of its own.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (15502, 102, 1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (15503, 'The SELECT statement',
'<p><code>SELECT</code> names the columns, <code>FROM</code> the table and <code>WHERE</code> the condition a row must meet. <code>ORDER BY</code> sorts the result and <code>GROUP BY</code> gathers rows for aggregate functions such as <code>COUNT(*)</code>, <code>SUM</code> and <code>AVG</code>.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (15503, 201, 1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (15504, 'Joins',
'<p>An <b>inner join</b> returns the rows that have a match in both tables. A <b>left outer join</b> returns every row of the left table, and where the right table has no match its columns hold <code>NULL</code>. A <b>cross join</b> pairs every row with every row.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (15504, 202, 1);

INSERT INTO question_fact (ques_id, fact_id) VALUES (15001, 15501);
INSERT INTO question_fact (ques_id, fact_id) VALUES (15002, 15501);
INSERT INTO question_fact (ques_id, fact_id) VALUES (15003, 15502);
INSERT INTO question_fact (ques_id, fact_id) VALUES (15004, 15502);
INSERT INTO question_fact (ques_id, fact_id) VALUES (15005, 15503);
INSERT INTO question_fact (ques_id, fact_id) VALUES (15006, 15503);
INSERT INTO question_fact (ques_id, fact_id) VALUES (15007, 15504);
INSERT INTO question_fact (ques_id, fact_id) VALUES (15008, 15504);
