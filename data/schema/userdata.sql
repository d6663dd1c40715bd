-- The user database template (userDataTemplate.ovp): one database for every package.
-- Text columns compare without regard to case; yes/no columns hold -1 and 0; dates are
-- stored as 'YYYY-MM-DD HH:MM:SS'.

-- One row per test session. The program picks the id (one above the largest; -1 is the
-- scratch session of the study notes), so it is not an autonumber.
CREATE TABLE Session (
    id            INTEGER PRIMARY KEY,
    paper_id      INTEGER,
    test_type     INTEGER,
    marks         INTEGER DEFAULT 0,
    Total_time    INTEGER DEFAULT 0,
    Time_elaps    INTEGER DEFAULT 0,
    Passing_score INTEGER DEFAULT 0,
    Date          DATETIME,
    total_ques    INTEGER DEFAULT 0,
    -- The settings a retake reuses: learn mode, "None of the above", time per
    -- question, wait time, show answer.
    learnMode      INTEGER DEFAULT 0,
    noneOftheAbove INTEGER DEFAULT 0,
    eachQTime      INTEGER DEFAULT 0,
    waittime       INTEGER DEFAULT 0,
    showans        INTEGER DEFAULT 0
);
CREATE INDEX Session_paper_id ON Session (paper_id);

-- One row per question of a session; id grows with every row, so it gives the test order.
CREATE TABLE Session_ques (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    session_id INTEGER,
    ques_id    INTEGER,
    Mark       INTEGER DEFAULT 0,
    ansdetail  TEXT COLLATE NOCASE,
    qresult    REAL DEFAULT 0               -- 0 until answered
);
CREATE INDEX Session_ques_session_id ON Session_ques (session_id);
CREATE INDEX Session_ques_ques_id ON Session_ques (ques_id);

-- One row per answer option of a session question. The options are written in the
-- shuffled order they are shown in; the growing id keeps that order when they are read back.
CREATE TABLE Session_Answer (
    id           INTEGER PRIMARY KEY AUTOINCREMENT,
    Sess_Ques_id INTEGER,
    answer_id    INTEGER,
    user_ans     TEXT COLLATE NOCASE        -- "1" chosen, "0" not; null until answered
);
CREATE INDEX Session_Answer_Sess_Ques_id ON Session_Answer (Sess_Ques_id);

-- The user's annotations, one row per (item_id, item_type). A row made by any setter
-- must read as not rated and not bookmarked.
CREATE TABLE userfeedback (
    item_id      TEXT COLLATE NOCASE,
    item_type    TEXT COLLATE NOCASE,
    rating       INTEGER DEFAULT 0,
    feedbacktype INTEGER DEFAULT 0,
    feedback     TEXT COLLATE NOCASE,
    bookmark     BOOLEAN DEFAULT 0,
    tags         TEXT COLLATE NOCASE,
    comment      TEXT COLLATE NOCASE,
    flashanswer  TEXT COLLATE NOCASE,
    flashgrade   INTEGER DEFAULT 0
);
CREATE INDEX userfeedback_item ON userfeedback (item_id, item_type);

-- Every tag the user has entered; rows are only ever added.
CREATE TABLE tags (
    tags TEXT COLLATE NOCASE
);

-- The local profile: the first row is the profile; preferences holds the e-mail address.
CREATE TABLE user (
    Name        TEXT COLLATE NOCASE,
    preferences TEXT COLLATE NOCASE,
    utype       TEXT COLLATE NOCASE
);
