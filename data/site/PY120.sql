-- Python Foundations: a small package of the loopback site's catalogue (tools/quizmillsite),
-- offered for download beside the demo package. One predefined test, Test A, two
-- chapters and a study note per objective; conventions as in demo/30_questions_testa.sql.
-- Its questions are 12001 and up, its notes 12501 and up: ids of its own, since the
-- user's notes, tags and marks are kept by item id alone.

INSERT INTO Paper (id, paper_code, Name, VersionNo, paper_key, Total_time, pass_score,
                   min_adaptive, max_adaptive, pass_adaptive, Time_adaptive,
                   total_ques, Total_test, paper_slno, build_date, eng_configuration)
VALUES (120, 'PY120', 'Python Foundations PY-120', '1.0.05', 'PY120-STD-2024',
        60, 700, 25, 40, 650, 60, 8, 1, 'OV-PY120-0001', '2024-06-10 09:00:00',
        '<config skin="Default" discuss="1" guarantee="1" adaptive="0" brand="Orvanta Learning" brand_url="https://www.orvanta.example/" catalog="whatsnew" />');

INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'Data Types and Variables', 1, 120);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (101, 'Use numbers and strings', 1, 1);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (102, 'Use lists and dictionaries', 2, 1);
INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (2, 'Control Flow and Functions', 2, 120);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (201, 'Write conditions and loops', 1, 2);
INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (202, 'Define and call functions', 2, 2);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (12001, 101, 1, 1, 1, 0,
'<p>What does the expression <code>7 // 2</code> give in Python 3?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p><code>//</code> divides and rounds down to a whole number; <code>7 / 2</code> would give 3.5 and <code>7 % 2</code> the remainder 1.</p>
<!#=12501>',
'', 'ovl', 'PY-120 objective 1.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200101, 12001, '3.5', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200102, 12001, '3', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200103, 12001, '4', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200104, 12001, '1', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (12002, 101, 1, 1, 0, 0,
'<p>What is the value of <code>len("network")</code>?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>The string has seven characters, and <code>len</code> counts characters.</p>
<!#=12501>',
'', 'ovl', 'PY-120 objective 1.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200201, 12002, '6', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200202, 12002, '7', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200203, 12002, '8', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200204, 12002, 'An error', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (12003, 102, 1, 1, 1, 0,
'<p>Which data type keeps values under keys, as in <code>{"port": 22}</code>?</p>',
'<p><b>Answer:</b> <seq no="C" /></p>' || char(13,10) ||
'<p>Curly braces with key and value pairs make a dictionary, <code>dict</code>. A set also uses braces, but holds single values.</p>
<!#=12502>',
'', 'ovl', 'PY-120 objective 1.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200301, 12003, 'list', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200302, 12003, 'tuple', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200303, 12003, 'dict', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200304, 12003, 'set', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (12004, 102, 1, 1, 0, 0,
'<p>After <code>items = [1, 2, 3]</code> and <code>items.append(4)</code>, what is <code>items[-1]</code>?</p>',
'<p><b>Answer:</b> <seq no="C" /></p>' || char(13,10) ||
'<p><code>append</code> adds 4 at the end, and the index -1 reads the last item.</p>
<!#=12502>',
'', 'ovl', 'PY-120 objective 1.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200401, 12004, '1', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200402, 12004, '3', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200403, 12004, '4', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200404, 12004, 'An IndexError', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (12005, 201, 1, 1, 0, 0,
'<p>How many times does the body of <code>for i in range(5):</code> run?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p><code>range(5)</code> gives 0, 1, 2, 3 and 4: five rounds.</p>
<!#=12503>',
'', 'ovl', 'PY-120 objective 2.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200501, 12005, '4', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200502, 12005, '5', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200503, 12005, '6', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200504, 12005, 'Until the program is stopped', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (12006, 201, 1, 1, 1, 0,
'<p>Which keyword leaves a loop at once and goes on with the statement after it?</p>',
'<p><b>Answer:</b> <seq no="C" /></p>' || char(13,10) ||
'<p><code>break</code> leaves the loop; <code>continue</code> starts the next round and <code>pass</code> does nothing.</p>
<!#=12503>',
'', 'ovl', 'PY-120 objective 2.1', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200601, 12006, 'continue', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200602, 12006, 'pass', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200603, 12006, 'break', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200604, 12006, 'else', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (12007, 202, 1, 1, 0, 0,
'<p>Which keyword defines a function?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>Functions are defined with <code>def</code>, their name and their parameters in parentheses.</p>
<!#=12504>',
'', 'ovl', 'PY-120 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200701, 12007, 'func', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200702, 12007, 'def', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200703, 12007, 'function', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200704, 12007, 'define', 0);

INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure, dummy, reference, dragndrop)
VALUES (12008, 202, 1, 1, 0, 0,
'<p>What does a function return when it ends without a <code>return</code> statement?</p>',
'<p><b>Answer:</b> <seq no="B" /></p>' || char(13,10) ||
'<p>Without <code>return</code> a function hands back <code>None</code>.</p>
<!#=12504>',
'', 'ovl', 'PY-120 objective 2.2', '');
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200801, 12008, '0', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200802, 12008, 'None', 1);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200803, 12008, 'An empty string', 0);
INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (1200804, 12008, 'The last value it computed', 0);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (12501, 'Numbers and strings',
'<p>Python 3 has whole numbers (<code>int</code>) and floating-point numbers (<code>float</code>). The operator <code>/</code> always gives a float (<code>7 / 2</code> is <code>3.5</code>); <code>//</code> divides and rounds down (<code>7 // 2</code> is <code>3</code>) and <code>%</code> gives the remainder.</p>
<p>Strings are sequences of characters: <code>len("network")</code> is 7, and <code>"network"[0]</code> is <code>"n"</code>.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (12501, 101, 1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (12502, 'Lists and dictionaries',
'<p>A <b>list</b> is an ordered sequence that can change: <code>append</code> adds an item at the end, and the index <code>-1</code> reads the last item. A <b>dictionary</b> keeps values under keys, as in <code>{"port": 22}</code>; a <b>tuple</b> is an ordered sequence that cannot change; a <b>set</b> holds each value once, in no order.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (12502, 102, 1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (12503, 'Conditions and loops',
'<p><code>if</code>, <code>elif</code> and <code>else</code> choose a branch. <code>for</code> walks a sequence: <code>range(5)</code> gives 0, 1, 2, 3 and 4, so the body runs five times. <code>break</code> leaves the loop at once, <code>continue</code> goes on with the next round and <code>pass</code> does nothing.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (12503, 201, 1);

INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) VALUES (12504, 'Functions',
'<p><code>def</code> defines a function with its parameters; <code>return</code> ends it and hands back a value. A function that ends without <code>return</code> returns <code>None</code>.</p>',
'1', 0, -1);
INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (12504, 202, 1);

INSERT INTO question_fact (ques_id, fact_id) VALUES (12001, 12501);
INSERT INTO question_fact (ques_id, fact_id) VALUES (12002, 12501);
INSERT INTO question_fact (ques_id, fact_id) VALUES (12003, 12502);
INSERT INTO question_fact (ques_id, fact_id) VALUES (12004, 12502);
INSERT INTO question_fact (ques_id, fact_id) VALUES (12005, 12503);
INSERT INTO question_fact (ques_id, fact_id) VALUES (12006, 12503);
INSERT INTO question_fact (ques_id, fact_id) VALUES (12007, 12504);
INSERT INTO question_fact (ques_id, fact_id) VALUES (12008, 12504);
