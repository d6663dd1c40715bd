-- Tables of a content package (a Drillpack), read by the program and never written.
-- Text columns compare without regard to case, as the queries written for the
-- packages expect; ids are 32-bit whole numbers chosen by the content authors.

-- One row describing the package.
CREATE TABLE Paper (
    id                INTEGER PRIMARY KEY,
    paper_code        TEXT COLLATE NOCASE,
    Name              TEXT COLLATE NOCASE,
    VersionNo         TEXT COLLATE NOCASE,    -- its last two characters are the package revision
    paper_key         TEXT COLLATE NOCASE,    -- "release" anywhere marks a pre-release package
    Total_time        INTEGER,                -- minutes
    pass_score        INTEGER,                -- 0..1000
    min_adaptive      INTEGER,
    max_adaptive      INTEGER,
    pass_adaptive     INTEGER,
    Time_adaptive     INTEGER,
    total_ques        INTEGER,
    Total_test        INTEGER,
    paper_slno        TEXT COLLATE NOCASE,
    build_date        DATETIME,
    eng_configuration TEXT COLLATE NOCASE     -- one XML element whose attributes configure the engine
);

CREATE TABLE Chapter (
    Id       INTEGER PRIMARY KEY,
    Name     TEXT COLLATE NOCASE,
    seqno    INTEGER,
    Paper_id INTEGER
);

CREATE TABLE Objectives (
    Id      INTEGER PRIMARY KEY,
    Name    TEXT COLLATE NOCASE,
    seqno   INTEGER,
    Chap_id INTEGER
);
CREATE INDEX Objectives_Chap_id ON Objectives (Chap_id);

CREATE TABLE Question (
    Id               INTEGER PRIMARY KEY,
    Q_type           INTEGER,                 -- the objective (Objectives.Id)
    testno           INTEGER,                 -- 1..N predefined test, 0 none, -2 final test
    Difficulty_level INTEGER,                 -- below 10 ordinary; 10 quiz only; 11 quiz and tests
    demo             INTEGER,                 -- 1 or 3 and above: diagnostic subset
    caseid           INTEGER DEFAULT 0,       -- casestudy.id; 0 for none (the slide queries test caseid<=0)
    Question         TEXT COLLATE NOCASE,
    Analysis         TEXT COLLATE NOCASE,
    Figure           TEXT COLLATE NOCASE,     -- exhibit picture in the package folder
    dummy            TEXT COLLATE NOCASE,     -- owner
    reference        TEXT COLLATE NOCASE,
    dragndrop        TEXT COLLATE NOCASE DEFAULT ''  -- module XML; empty, not null, so len() tests work
);
CREATE INDEX Question_Q_type ON Question (Q_type);
CREATE INDEX Question_testno ON Question (testno);
CREATE INDEX Question_caseid ON Question (caseid);

-- Answer options; the last two digits of Id give an option's letter when its text has no marker.
CREATE TABLE Answer (
    Id      INTEGER PRIMARY KEY,
    Ques_id INTEGER,
    answer  TEXT COLLATE NOCASE,
    correct INTEGER DEFAULT 0                 -- 1 correct, 0 wrong; a module question's marks
);
CREATE INDEX Answer_Ques_id ON Answer (Ques_id);

CREATE TABLE casestudy (
    id        INTEGER PRIMARY KEY,
    casetitle TEXT COLLATE NOCASE,
    content   TEXT COLLATE NOCASE,
    casetype  INTEGER,                        -- 0, 84 or null: "Case Study: "; above 90 not listed
    dummy     TEXT COLLATE NOCASE
);

-- Notes of every kind: study notes, articles, tips, glossary, study guide parts.
CREATE TABLE fact (
    id           INTEGER PRIMARY KEY,
    fact         TEXT COLLATE NOCASE,         -- title
    explanation  TEXT COLLATE NOCASE,
    fact_type    TEXT COLLATE NOCASE,         -- a whole number written as text
    noshow       BOOLEAN,                     -- -1 hides the note; 0 or null shows it
    fact_visible BOOLEAN
);

CREATE TABLE objective_fact (
    fact_id   INTEGER,
    object_id INTEGER,
    seqno     INTEGER
);
CREATE INDEX objective_fact_object_id ON objective_fact (object_id);
CREATE INDEX objective_fact_fact_id ON objective_fact (fact_id);

CREATE TABLE question_fact (
    ques_id INTEGER,
    fact_id INTEGER
);
CREATE INDEX question_fact_ques_id ON question_fact (ques_id);
CREATE INDEX question_fact_fact_id ON question_fact (fact_id);

-- Kept for the editors' tools, which count its rows; the user's sessions live in the user database.
CREATE TABLE Session (
    id            INTEGER PRIMARY KEY,
    paper_id      INTEGER,
    test_type     INTEGER,
    marks         INTEGER DEFAULT 0,
    Total_time    INTEGER DEFAULT 0,
    Time_elaps    INTEGER DEFAULT 0,
    Passing_score INTEGER DEFAULT 0,
    Date          DATETIME,
    total_ques    INTEGER DEFAULT 0
);
