-- The template store (quizmill.js): page templates and scripts by name. A name without a
-- row makes the program read the template from the theme folder instead.
CREATE TABLE templates (
    filename TEXT COLLATE NOCASE PRIMARY KEY,
    data     TEXT COLLATE NOCASE
);

-- Common script of the interactive question types, put in front of every page that
-- shows one. Its text, and the templates of each module, are in ../templatestore/*.sql.
INSERT INTO templates (filename, data) VALUES ('sm__commonJS', '');
