/*
 * Drives MiniTemplator from template text to finished page and compares the whole output, or the
 * exact error number and text. Most tests are tables: a _data function supplies rows and the
 * function of the same name runs them, with runOps replaying the data operations as short strings.
 * The tests that need a template object create their own, so values and blocks do not carry over
 * between rows. What they share is the temporary folder: initTestCase writes the theme files there
 * and points appPath() at it, and the include tests rely on both.
 */
#include "render/minitemplator.h"

#include "core/globals.h"
#include "render/layerreset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs a script of data operations: "set name=value", "esc name=value",
// "add block", "reset", "gen". Returns the first failure, empty when none.
QString runOps(MiniTemplator &t, const QStringList &ops)
{
    for (const QString &op : ops) {
        // Only the first space separates the verb, so the argument keeps its own spaces: "set a
        // b=1" sets the variable named "a  b" with both blanks.
        const qsizetype space = op.indexOf(u' ');
        const QString verb = space < 0 ? op : op.left(space);
        const QString arg = space < 0 ? QString() : op.mid(space + 1);
        bool ok = true;
        if (verb == u"set" || verb == u"esc") {
            // The first equals sign ends the name, so a value may contain more of them but a name
            // cannot. "set x${y=2" gives the name "x${y" and the value 2.
            const qsizetype eq = arg.indexOf(u'=');
            const QString name = arg.left(eq);
            const QString value = arg.mid(eq + 1);
            ok = verb == u"set" ? t.SetVariable(name, value) : t.SetVariableEsc(name, value);
        } else if (verb == u"add") {
            ok = t.AddBlock(arg);
        } else if (verb == u"reset") {
            t.ResetData();
        } else if (verb == u"gen") {
            // The text is thrown away here. The call returns a string and no success flag, so
            // failure is read from lastError().
            t.GenerateOutputToString();
            ok = !t.lastError().isError();
        } else {
            // A mistyped verb is reported as a failure, so a row cannot pass by skipping an
            // operation.
            return QStringLiteral("bad op ") + op;
        }
        if (!ok)
            return op + QStringLiteral(": ") + t.lastError().text;
    }
    return {};
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // The result is not checked, because open() fails anyway when the folder is missing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Comparing the count catches a short write. The QFile destructor closes the file, so the
    // bytes are flushed by the time the caller goes on.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // The marker text keeps a file that cannot be opened apart from an empty one, which
    // generateOutputToFile expects in one step.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString nested(int depth)
{
    QString open, close;
    for (int i = 1; i <= depth; ++i) {
        open += QStringLiteral("<!-- $BeginBlock b%1 -->").arg(i);
        // End commands are prepended so that they close in reverse order: nested(2) gives begin
        // b1, begin b2, x, end b2, end b1.
        close.prepend(QStringLiteral("<!-- $EndBlock b%1 -->").arg(i));
    }
    return open + u'x' + close;
}

// The lengths of these two strings are built into the expected offsets in parseErrors_data, so
// changing either text changes those numbers.
const QString kBeginA = QStringLiteral("<!-- $BeginBlock a -->"); // 22 characters
const QString kEndA = QStringLiteral("<!-- $EndBlock a -->");     // 20 characters

} // namespace

class TestMiniTemplator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void output_data();
    void output();
    void generationRepeats();

    void parseErrors_data();
    void parseErrors();
    void failedParseKeepsInsertedText();
    void tableLimits_data();
    void tableLimits();

    void dataErrors();
    void notValid();

    void includes_data();
    void includes();
    void storeLookupComesFirst();
    void selfInclude_data();
    void selfInclude();

    void readTemplateFromFile();
    void generateOutputToFile();

    void escapeHtml_data();
    void escapeHtml();
    void largePagesAreWhole();

private:
    // Lives as long as the test object, so files written by one test stay until the run ends; the
    // QTemporaryDir destructor then removes the folder.
    QTemporaryDir m_dir;
    // Ends with a slash, because file names are appended to it directly.
    QString m_theme;
};

void TestMiniTemplator::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString root = m_dir.path();
    m_theme = root + QStringLiteral("/themes/Blue/");
    // The capital H matters: includes_data asks for header.html, so the match must ignore case.
    QVERIFY(writeFile(m_theme + "Header.html", "<h1>${title}</h1>"));
    QVERIFY(writeFile(m_theme + "row.html", "<!-- $BeginBlock r -->${v}<!-- $EndBlock r -->"));
    QVERIFY(writeFile(m_theme + "outer.html", "[<!-- $Include row.html -->]"));
    QVERIFY(writeFile(m_theme + "with space.html", "S"));
    QVERIFY(writeFile(m_theme + "Sub/deep.html", "D"));
    // The file consists of nothing but its own include, so expanding it gives back text of the
    // same length.
    QVERIFY(writeFile(m_theme + "self.html", "<!-- $Include self.html -->"));
    QVERIFY(writeFile(m_theme + "grow.html", "ab<!-- $Include grow.html -->"));
    QVERIFY(writeFile(root + "/themes/Default/fallback.html", "F"));
    // Its name matches the request header.html exactly, yet the Blue theme's Header.html has to
    // win.
    QVERIFY(writeFile(root + "/themes/Default/header.html", "shadowed"));
    // Lies one folder above the theme, where "../secret.txt" really points, so an empty result
    // means the name was refused and not that the file was absent.
    QVERIFY(writeFile(root + "/themes/secret.txt", "SECRET"));
    // appPath() hands out a reference to shared state, so this one assignment holds for the tests
    // that follow. The themes folder lies directly under this root.
    appPath() = root;
}

void TestMiniTemplator::cleanupTestCase()
{
    resetRenderLayer();
}

// ---------------------------------------------------------------- output

void TestMiniTemplator::output_data()
{
    QTest::addColumn<QString>("tpl");
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QString>("expected");

    const QString plain = QStringLiteral("<html>\n<p class=\"x\">Hello &amp; bye</p>\n</html>\n");
    QTest::newRow("no markup") << plain << QStringList() << plain;
    QTest::newRow("unset variable is empty") << "a${x}b" << QStringList() << "ab";
    QTest::newRow("every reference filled") << "a${x}b${  x }c" << QStringList{"set x=1"} << "a1b1c";
    QTest::newRow("names match in any case") << "${Name}" << QStringList{"set NAME=v"} << "v";
    // The value set for v does not bring the block in; only AddBlock does, so "a" and "c" meet
    // with nothing between them.
    QTest::newRow("block never added leaves no trace")
        << "a<!-- $BeginBlock b -->x${v}<!-- $EndBlock b -->c" << QStringList{"set v=1"} << "ac";
    // AddBlock takes the values current at that moment, and they stay set afterwards: b is set
    // once and appears in both instances, while a changes between them.
    QTest::newRow("instances keep their values")
        << "<!-- $BeginBlock row -->[${a}${b}]<!-- $EndBlock row -->"
        << QStringList{"set a=1", "set b=x", "add row", "set a=2", "add row"} << "[1x][2x]";
    QTest::newRow("keywords and block names in any case")
        << "<!-- $beginblock R -->r<!-- $ENDBLOCK r -->" << QStringList{"add r"} << "r";
    // Line breaks next to a command belong to the text on their side, so the block contributes its
    // own break before and after x and the output has empty lines.
    QTest::newRow("text around commands is kept")
        << "a\n<!-- $BeginBlock b -->\nx\n<!-- $EndBlock b -->\nc" << QStringList{"add b"} << "a\n\nx\n\nc";
    QTest::newRow("spaces after a block name")
        << "<!--$BeginBlock b   -->x<!--\t$EndBlock b -->" << QStringList{"add b"} << "x";
    // An instance of c waits for the next instance of p. a and b go to P1, c goes to P2, and d,
    // added after the last p, has no parent and does not appear.
    QTest::newRow("sub-block instances go to the next parent instance")
        << "<!-- $BeginBlock p -->P${n}(<!-- $BeginBlock c -->${m}<!-- $EndBlock c -->)<!-- $EndBlock p -->"
        << QStringList{"set m=a", "add c", "set m=b", "add c", "set n=1", "add p",
                       "set m=c", "add c", "set n=2", "add p", "set m=d", "add c"}
        << "P1(ab)P2(c)";
    QTest::newRow("one AddBlock fills every block of the name")
        << "<!-- $BeginBlock x -->1${v}<!-- $EndBlock x -->-<!-- $BeginBlock X -->2${v}<!-- $EndBlock x -->"
        << QStringList{"set v=a", "add x"} << "1a-2a";
    // Main block instances added by hand replace the automatic one: with two present, generation
    // adds no third, otherwise m2. would come out twice.
    QTest::newRow("main block instances")
        << "m${v}." << QStringList{"set v=1", "add $InternalMainBlock$", "set v=2", "add $internalmainblock$"}
        << "m1.m2.";
    // A comment is a command only when its first word starts with a dollar sign; any other comment
    // is plain text whose references are still filled in.
    QTest::newRow("ordinary comments are written with their references")
        << "<!-- note ${v} --><!-- ${v} x --><!----><!-- -->" << QStringList{"set v=1"}
        << "<!-- note 1 --><!-- 1 x --><!----><!-- -->";
    // The value of a looks like a reference to b but comes out as written, because parsing is over
    // before values are inserted.
    QTest::newRow("values are never parsed")
        << "${a}|${b}" << QStringList{"set a=${b}", "set b=<!-- $EndBlock z -->"}
        << "${b}|<!-- $EndBlock z -->";
    // Outer blanks are trimmed and inner ones kept. A name runs to the first closing brace, so the
    // second opening marker is just part of it.
    QTest::newRow("inner spaces and a second ${ belong to the name")
        << "${ a  b }|${x${y}" << QStringList{"set a  b=1", "set x${y=2"} << "1|2";
    // The block has two slots for v, giving 11 and then 22; the reference outside takes the value
    // at generation time, the last 2.
    QTest::newRow("each reference in a block has its slot")
        << "<!-- $BeginBlock b -->${v}${v}<!-- $EndBlock b -->${v}"
        << QStringList{"set v=1", "add b", "set v=2", "add b"} << "11222";
    QTest::newRow("reset empties values and instances")
        << "${v}<!-- $BeginBlock b -->b<!-- $EndBlock b -->" << QStringList{"set v=1", "add b", "reset"} << "";
    // The first generation creates the main instance with v=1. The later value and block would
    // belong to a following main instance, which is never added, so the result stays 1.
    QTest::newRow("second generation keeps the first main instance")
        << "${v}<!-- $BeginBlock b -->b<!-- $EndBlock b -->" << QStringList{"set v=1", "gen", "set v=2", "add b"}
        << "1";
    QTest::newRow("escaped value") << "${v}" << QStringList{"esc v=<&\"'>"} << "&lt;&amp;&#34;&#39;&gt;";
    // 49 is the deepest nesting that parses; the row "50th nested block" in parseErrors_data
    // covers the next level.
    QTest::newRow("49 nested blocks")
        << nested(49) << [] {
               QStringList ops;
               // Counts down because an instance attaches to the next instance of its parent;
               // adding b1 first would leave the inner blocks without one.
               for (int i = 49; i >= 1; --i)
                   ops << QStringLiteral("add b%1").arg(i);
               return ops;
           }() << "x";
    // Between the comment marks there are 5 characters and 32763 blanks, 32768 in all, one past
    // the limit. As a command it would fail as unknown; here it has to pass through as text.
    const QString longComment = QStringLiteral("<!-- $Bad") + QString(32763, u' ') + QStringLiteral("-->");
    QTest::newRow("a comment text beyond 32767 is never a command")
        << longComment + "${v}" << QStringList{"set v=1"} << longComment + "1";
    QTest::newRow("non-ASCII text") << "é${v}€" << QStringList{"set v=ü"} << "éü€";
}

void TestMiniTemplator::output()
{
    QFETCH(QString, tpl);
    QFETCH(QStringList, ops);
    QFETCH(QString, expected);
    MiniTemplator t;
    QVERIFY2(t.setTemplateString(tpl), qPrintable(t.lastError().text));
    QVERIFY(t.isValid());
    const QString failure = runOps(t, ops);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(t.GenerateOutputToString(), expected);
    // A successful generation must also leave no error behind, since callers have no other sign of
    // failure.
    QVERIFY(!t.lastError().isError());
}

void TestMiniTemplator::generationRepeats()
{
    MiniTemplator t;
    QVERIFY(t.setTemplateString("<ul><!-- $BeginBlock i --><li>${n}</li><!-- $EndBlock i --></ul>${t}"));
    QVERIFY(t.SetVariable("t", "T"));
    for (const char *n : {"1", "2"}) {
        QVERIFY(t.SetVariable("n", n));
        QVERIFY(t.AddBlock("i"));
    }
    const QString first = t.GenerateOutputToString();
    QCOMPARE(first, QStringLiteral("<ul><li>1</li><li>2</li></ul>T"));
    // The second call must reuse the main instance made by the first, or the page would appear
    // twice.
    QCOMPARE(t.GenerateOutputToString(), first);

    // A new template replaces values and instances.
    QVERIFY(t.setTemplateString("${t}"));
    // The new template uses the same name t, yet the old value T must be gone.
    QCOMPARE(t.GenerateOutputToString(), QString());
}

// ---------------------------------------------------------------- parse errors

void TestMiniTemplator::parseErrors_data()
{
    QTest::addColumn<QString>("tpl");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    const int base = MiniTemplator::ErrorBase;

    QTest::newRow("comment without end") << "<p><!-- open" << base
                                         << "Invalid HTML comment in template at offset 3.";
    // These two malformed comments give the invalid-argument number and a text without an offset,
    // unlike the template errors based on ErrorBase.
    QTest::newRow("<!-->") << "ab<!-->" << int(MiniTemplator::ErrInvalidArgument)
                           << "Invalid procedure call or argument";
    QTest::newRow("<!--->") << "<!--->" << int(MiniTemplator::ErrInvalidArgument)
                            << "Invalid procedure call or argument";
    // The offset is that of the comment start, here 1 for the single x before it, and not that of
    // the dollar sign.
    QTest::newRow("unknown command") << "x<!-- $Foo -->" << base << "Unknown command \"$Foo\" in template at offset 1.";
    QTest::newRow("bare $") << "<!-- $ -->" << base << "Unknown command \"$\" in template at offset 0.";
    // The keyword is compared as a whole word, so a longer word is unknown. The line break before
    // it counts as a blank.
    QTest::newRow("keyword with a tail") << "<!--\n$BeginBlocks b -->" << base
                                         << "Unknown command \"$BeginBlocks\" in template at offset 0.";
    QTest::newRow("begin without name") << "<!-- $BeginBlock -->" << base
                                        << "Missing block name in $BeginBlock command in template at offset 0.";
    // Blanks after a block name are accepted, as a row in output_data shows, but a tab or line
    // break there counts as an extra parameter.
    QTest::newRow("tab after begin name") << "<!-- $BeginBlock b\t-->" << base
                                          << "Extra parameter in $BeginBlock command in template at offset 0.";
    QTest::newRow("line break after begin name") << "<!-- $BeginBlock b\n-->" << base
                                                 << "Extra parameter in $BeginBlock command in template at offset 0.";
    // Quotes have no meaning for block names, so the name stops at the blank; only $Include takes
    // a quoted name.
    QTest::newRow("quoted begin name") << "<!-- $BeginBlock \"a b\" -->" << base
                                       << "Extra parameter in $BeginBlock command in template at offset 0.";
    QTest::newRow("end without name") << kBeginA + "<!-- $EndBlock -->" << base
                                      << "Missing block name in $EndBlock command in template at offset 22.";
    QTest::newRow("end with extra") << kBeginA + "<!-- $EndBlock a x -->" << base
                                    << "Extra parameter in $EndBlock command in template at offset 22.";
    QTest::newRow("end of unknown block") << "<!-- $EndBlock q -->" << base
                                          << "Undefined block name \"q\" in $EndBlock command in template at offset 0.";
    // Names ignore case, so both blocks are the same name. The commands start at 0, 22, 44 and 64;
    // the end at 44 closes one block, and the one at 64 finds that block closed already.
    QTest::newRow("inner block of the same name")
        << kBeginA + "<!-- $BeginBlock A -->" + kEndA + "<!-- $EndBlock A -->" << base
        << "Multiple $EndBlock command for block \"A\" in template at offset 64.";
    // The end of a starts at 22 + 22 = 44, while b is still open inside it.
    QTest::newRow("outer ended while inner open")
        << kBeginA + "<!-- $BeginBlock b -->" + kEndA << base
        << "Block nesting level mismatch at $EndBlock command for block \"a\" in template at offset 44.";
    // This is found only after the whole text is read, so the message names the block and has no
    // offset.
    QTest::newRow("missing end") << "x" + kBeginA + "y" << base << "Missing $EndBlock command in template for block \"a\".";
    // The main block can be looked up by name like any other, so its end command is accepted at
    // first and the error appears at the end of the template.
    QTest::newRow("main block ended by name") << "<!-- $EndBlock $InternalMainBlock$ -->" << base
                                              << "Block nesting level error at end of template.";
    QTest::newRow("block after the main block ended")
        << "<!-- $EndBlock $InternalMainBlock$ -->" + kBeginA + kEndA << int(MiniTemplator::ErrSubscriptOutOfRange)
        << "Subscript out of range";
    {
        const QString t = nested(49);
        // No command in the nested text contains an x, so this finds the body. Nine begin commands
        // of 23 characters and forty of 24 put it at 1167.
        const int at = int(t.indexOf(QStringLiteral("x")));
        // Only a begin command is inserted, with no end: parsing stops at it, so the missing end
        // is never reached.
        QTest::newRow("50th nested block") << t.left(at) + "<!-- $BeginBlock b50 -->" + t.mid(at) << base
                                           << QStringLiteral("Block nesting overflow in template at offset %1.").arg(at);
    }
    QTest::newRow("reference without }") << "a${b" << base << "Invalid variable reference in template at offset 1.";
    QTest::newRow("name of spaces") << "a${   }" << base << "Empty variable name in template at offset 1.";
    QTest::newRow("include without name") << "<!-- $Include -->" << base
                                           << "Missing or invalid subtemplate name in $Include command in template at offset 0.";
    QTest::newRow("include with open quote") << "<!-- $Include \"a b -->" << base
                                             << "Missing or invalid subtemplate name in $Include command in template at offset 0.";
    QTest::newRow("include with extra") << "<!-- $Include a b -->" << base
                                        << "Extra parameter in $Include command in template at offset 0.";
    QTest::newRow("include quoted with extra") << "<!-- $Include \"a b\"x -->" << base
                                               << "Extra parameter in $Include command in template at offset 0.";
    // The 21 characters of the include are replaced by 10 before parsing goes on, so the open
    // reference is reported at 10.
    QTest::newRow("offsets count the inserted text") << "<!-- $Include ten -->${" << base
                                                     << "Invalid variable reference in template at offset 10.";
    // Two characters before the include and one at the start of the inserted text give offset 3 in
    // the combined text.
    QTest::newRow("error inside an included text") << "ab<!-- $Include bad -->" << base
                                                   << "Unknown command \"$Nope\" in template at offset 3.";
    QTest::newRow("include into a text over 1000000")
        << "<!-- $Include ten -->" + QString(1000001, u'x') << base
        << "Subtemplate include aborted because the internal template string is longer than 1000000 characters.";
}

void TestMiniTemplator::parseErrors()
{
    QFETCH(QString, tpl);
    QFETCH(int, number);
    QFETCH(QString, text);
    MiniTemplator t;
    // Stands in for the theme files, so these rows need nothing on disk. Names other than the two
    // report found = false.
    t.setSubtemplateLookup([](const QString &name, bool &found) {
        found = true;
        if (name == u"ten")
            return QStringLiteral("0123456789");
        if (name == u"bad")
            return QStringLiteral("x<!-- $Nope -->");
        found = false;
        return QString();
    });
    QVERIFY(!t.setTemplateString(tpl));
    QCOMPARE(t.lastError().number, number);
    QCOMPARE(t.lastError().text, text);
    QVERIFY(!t.isValid());
    // With no valid template the output is empty, so no partly parsed page can come out.
    QCOMPARE(t.GenerateOutputToString(), QString());
}

void TestMiniTemplator::failedParseKeepsInsertedText()
{
    MiniTemplator t;
    QVERIFY(t.setTemplateString("${v}"));
    t.setSubtemplateLookup([](const QString &, bool &found) {
        found = true;
        return QStringLiteral("0123456789");
    });
    QVERIFY(!t.setTemplateString("<!-- $Include ten -->${"));
    // After a failure the held text is the new one, with the include already replaced, and not the
    // earlier valid template.
    QCOMPARE(t.TemplateString(), QStringLiteral("0123456789${"));
    // The variable v came from the first template; the failed parse made the object invalid, so it
    // can no longer be set.
    QCOMPARE(t.SetVariable("v", "1"), false);
    QCOMPARE(t.lastError().text, QStringLiteral("Template not valid."));
}

void TestMiniTemplator::tableLimits_data()
{
    QTest::addColumn<QString>("tpl");
    QTest::addColumn<bool>("parses");

    // Each name is new and used once, so these rows fill the variable table and the reference
    // table at the same rate.
    auto variables = [](int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QStringLiteral("${v%1}").arg(i);
        return s;
    };
    // The blocks share one name, and each begin command still takes its own table entry.
    auto blocks = [](int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QStringLiteral("<!-- $BeginBlock b -->x<!-- $EndBlock b -->");
        return s;
    };
    QTest::newRow("16447 variables") << variables(16447) << true;
    QTest::newRow("16448 variables") << variables(16448) << false;
    // A single name used many times loads the reference table alone, which shows that it has the
    // same limit by itself.
    QTest::newRow("16447 references") << QString("${v}").repeated(16447) << true;
    QTest::newRow("16448 references") << QString("${v}").repeated(16448) << false;
    // The main block is the first entry of the block table.
    QTest::newRow("16446 blocks") << blocks(16446) << true;
    QTest::newRow("16447 blocks") << blocks(16447) << false;
}

void TestMiniTemplator::tableLimits()
{
    QFETCH(QString, tpl);
    QFETCH(bool, parses);
    MiniTemplator t;
    QCOMPARE(t.setTemplateString(tpl), parses);
    if (!parses) {
        QCOMPARE(t.lastError().number, MiniTemplator::ErrOverflow);
        QVERIFY(!t.isValid());
    }
}

// ---------------------------------------------------------------- data operations

void TestMiniTemplator::dataErrors()
{
    MiniTemplator t;
    QVERIFY(t.setTemplateString("${Title}<!-- $BeginBlock Row -->${cell}<!-- $EndBlock Row -->"));

    QVERIFY(!t.SetVariable("nope", "x"));
    QCOMPARE(t.lastError().number, MiniTemplator::ErrorBase);
    QCOMPARE(t.lastError().text, QStringLiteral("Variable \"nope\" not defined in template."));
    // The third argument makes a missing variable acceptable: the call succeeds and also clears
    // the error left by the one before.
    QVERIFY(t.SetVariable("nope", "x", true));
    QVERIFY(!t.lastError().isError());

    QVERIFY(!t.AddBlock("Nope"));
    QCOMPARE(t.lastError().text, QStringLiteral("Block \"Nope\" not defined in template."));

    QVERIFY(t.VariableExists("title"));
    QVERIFY(t.VariableExists("CELL"));
    // Variables and blocks have separate names: Row exists only as a block and cell only as a
    // variable.
    QVERIFY(!t.VariableExists("Row"));
    // In a valid template, "does not exist" is an answer and not an error.
    QVERIFY(!t.lastError().isError());
    QVERIFY(t.BlockExists("row"));
    QVERIFY(t.BlockExists("$InternalMainBlock$"));
    QVERIFY(!t.BlockExists("cell"));

    // A failed call leaves nothing behind: the page is still whole.
    QVERIFY(t.SetVariable("title", "T"));
    QCOMPARE(t.GenerateOutputToString(), QStringLiteral("T"));
}

void TestMiniTemplator::notValid()
{
    MiniTemplator t;
    const QString notValid = QStringLiteral("Template not valid.");
    // Accepting a missing variable does not help when there is no template at all.
    QVERIFY(!t.SetVariable("a", "b", true));
    QCOMPARE(t.lastError().text, notValid);
    QCOMPARE(t.lastError().number, MiniTemplator::ErrorBase);
    // Unlike in a valid template, false comes with an error here, so callers can tell the two
    // cases apart.
    QVERIFY(!t.VariableExists("a"));
    QCOMPARE(t.lastError().text, notValid);
    QVERIFY(!t.AddBlock("a"));
    QCOMPARE(t.lastError().text, notValid);
    QVERIFY(!t.BlockExists("$InternalMainBlock$"));
    QCOMPARE(t.lastError().text, notValid);

    t.ResetData();
    // Escaping works without a template.
    QCOMPARE(t.EscapeHtml("<"), QStringLiteral("&lt;"));
    QCOMPARE(t.GenerateOutputToString(), QString());
    // The generation above sets this error while returning an empty string.
    QCOMPARE(t.lastError().text, notValid);
}

// ---------------------------------------------------------------- includes

void TestMiniTemplator::includes_data()
{
    QTest::addColumn<QString>("tpl");
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QString>("expected");

    QTest::newRow("file name in any case") << "<!-- $Include header.html -->" << QStringList{"set title=T"}
                                           << "<h1>T</h1>";
    // outer.html includes row.html, so the brackets come from one file and the block r between
    // them from the other.
    QTest::newRow("included blocks and includes")
        << "<!-- $Include outer.html -->" << QStringList{"set v=1", "add r", "set v=2", "add r"} << "[12]";
    QTest::newRow("quoted name with a blank") << "<!-- $Include \"with space.html\" -->" << QStringList() << "S";
    QTest::newRow("folder in any case") << "<!-- $INCLUDE sub/DEEP.html -->" << QStringList() << "D";
    QTest::newRow("backslash folder") << "<!-- $Include Sub\\deep.html -->" << QStringList() << "D";
    QTest::newRow("Default theme fallback") << "<!-- $Include fallback.html -->" << QStringList() << "F";
    // A name found nowhere is replaced by nothing and the parse succeeds, so the surrounding text
    // closes up to "ab".
    QTest::newRow("found nowhere") << "a<!-- $Include none.html -->b" << QStringList() << "ab";
    QTest::newRow("empty quoted name") << "a<!-- $Include \"\" -->b" << QStringList() << "ab";
    QTest::newRow("no climbing out") << "a<!-- $Include ../secret.txt -->b" << QStringList() << "ab";
    // The name is written without quotes, so the temporary path must not contain a blank; that
    // would turn the rest into an extra parameter.
    QTest::newRow("no absolute names")
        << "a<!-- $Include " + m_dir.path() + "/themes/secret.txt -->b" << QStringList() << "ab";
}

void TestMiniTemplator::includes()
{
    QFETCH(QString, tpl);
    QFETCH(QStringList, ops);
    QFETCH(QString, expected);
    MiniTemplator t;
    // Includes are replaced while the template is parsed, so the folder has to be set before
    // setTemplateString.
    t.SubtemplateBasePath = m_theme;
    QVERIFY2(t.setTemplateString(tpl), qPrintable(t.lastError().text));
    const QString failure = runOps(t, ops);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(t.GenerateOutputToString(), expected);
}

void TestMiniTemplator::storeLookupComesFirst()
{
    MiniTemplator t;
    t.SubtemplateBasePath = m_theme;
    t.setSubtemplateLookup([&t](const QString &name, bool &found) {
        // The function receives the name as the template writes it, and this comparison respects
        // case; "Header.html" therefore passes on to the files.
        if (name == u"header.html") {
            found = true;
            return QStringLiteral("STORE");
        }
        if (name == u"empty.html") {
            // found = true with an empty string means an existing but empty text, so the search
            // must not go on to the files.
            found = true;
            return QString();
        }
        // Captures t by reference, which works because the function is called only during parsing,
        // while t is alive.
        return t.lookupSubtemplateFile(name, found);
    });
    QVERIFY(t.setTemplateString("<!-- $Include header.html -->|<!-- $Include fallback.html -->|"
                                "<!-- $Include empty.html -->|<!-- $Include Header.html -->"));
    QCOMPARE(t.GenerateOutputToString(), QStringLiteral("STORE|F||<h1></h1>"));

    // An empty function gives the files back.
    t.setSubtemplateLookup({});
    QVERIFY(t.setTemplateString("<!-- $Include header.html -->"));
    QCOMPARE(t.GenerateOutputToString(), QStringLiteral("<h1></h1>"));
}

void TestMiniTemplator::selfInclude_data()
{
    QTest::addColumn<QString>("tpl");
    QTest::addColumn<bool>("fromStore");
    // Each replacement gives the same text again, so the length never grows; the parse must still
    // stop, and with the same message.
    QTest::newRow("file includes itself, same size") << "<!-- $Include self.html -->" << false;
    // Each round adds the two characters "ab", so it takes close to 500000 rounds to pass 1000000
    // characters.
    QTest::newRow("file includes itself and grows") << "x<!-- $Include grow.html -->" << false;
    QTest::newRow("store row includes itself") << "<!-- $Include loop -->" << true;
}

void TestMiniTemplator::selfInclude()
{
    QFETCH(QString, tpl);
    QFETCH(bool, fromStore);
    MiniTemplator t;
    t.SubtemplateBasePath = m_theme;
    if (fromStore) {
        t.setSubtemplateLookup([](const QString &, bool &found) {
            found = true;
            return QStringLiteral("<!-- $Include loop -->");
        });
    }
    QVERIFY(!t.setTemplateString(tpl));
    QCOMPARE(t.lastError().number, MiniTemplator::ErrorBase);
    QCOMPARE(t.lastError().text,
             QStringLiteral("Subtemplate include aborted because the internal template string is longer than "
                            "1000000 characters."));
    QVERIFY(!t.isValid());
}

// ---------------------------------------------------------------- files

void TestMiniTemplator::readTemplateFromFile()
{
    const QString path = m_dir.path() + "/page/Page.html";
    // The first three bytes are a UTF-8 byte order mark, which must not reach the output; the two
    // before the reference are é in UTF-8.
    QVERIFY(writeFile(path, "\xEF\xBB\xBF<p>\xC3\xA9${v}</p>"));
    QVERIFY(writeFile(m_dir.path() + "/page/broken.html", "<!-- $EndBlock x -->"));

    MiniTemplator t;
    // The file on disk is Page.html, so the name given directly is matched without regard to case
    // too.
    QVERIFY2(t.ReadTemplateFromFile(m_dir.path() + "/page/page.HTML"), qPrintable(t.lastError().text));
    QVERIFY(t.SetVariable("v", "1"));
    QCOMPARE(t.GenerateOutputToString(), QStringLiteral("<p>é1</p>"));

    // A file that cannot be read keeps the template held before, values included.
    const QString missing = m_dir.path() + "/page/missing.html";
    QVERIFY(!t.ReadTemplateFromFile(missing));
    QCOMPARE(t.lastError().number, MiniTemplator::ErrorBase);
    QCOMPARE(t.lastError().text, "Error while reading " + missing + ". File not found.");
    QVERIFY(t.isValid());
    QCOMPARE(t.GenerateOutputToString(), QStringLiteral("<p>é1</p>"));

    QVERIFY(!t.ReadTemplateFromFile(m_dir.path() + "/page"));
    // Only the start is compared, because the rest of the message depends on the reason for the
    // failure.
    QVERIFY(t.lastError().text.startsWith("Error while reading "));

    QVERIFY(!t.ReadTemplateFromFile(m_dir.path() + "/page/broken.html"));
    QCOMPARE(t.lastError().text,
             QStringLiteral("Undefined block name \"x\" in $EndBlock command in template at offset 0."));
    // Unlike a file that cannot be read, one that is read but does not parse replaces the template
    // held before and leaves the object invalid.
    QVERIFY(!t.isValid());
}

void TestMiniTemplator::generateOutputToFile()
{
    const QString out = m_dir.path() + "/out/page.html";
    // 500 bytes of old content make it visible whether the file is emptied and whether a shorter
    // page leaves a tail behind.
    QVERIFY(writeFile(out, QByteArray(500, 'z')));

    MiniTemplator t;
    QVERIFY(!t.GenerateOutputToFile(out));
    QCOMPARE(t.lastError().number, MiniTemplator::ErrorBase);
    QCOMPARE(t.lastError().text, "Error while writing file " + out + ". Template not valid.");
    QVERIFY(QFileInfo::exists(out));
    // The failure comes after the old content is gone, so the caller finds an empty file and not
    // the previous page.
    QCOMPARE(readFile(out), QByteArray());

    QVERIFY(t.setTemplateString("<!-- $BeginBlock r -->${v};<!-- $EndBlock r -->é"));
    for (const char *v : {"a", "b"}) {
        QVERIFY(t.SetVariable("v", v));
        QVERIFY(t.AddBlock("r"));
    }
    QVERIFY2(t.GenerateOutputToFile(out), qPrintable(t.lastError().text));
    // The output is UTF-8 without a byte order mark, and nothing of the earlier content follows
    // it.
    QCOMPARE(readFile(out), QByteArray("a;b;\xC3\xA9"));
    // Writing to a file does not use up the instances; the same page can be generated again as a
    // string.
    QCOMPARE(QString::fromUtf8(readFile(out)), t.GenerateOutputToString());

    const QString noFolder = m_dir.path() + "/no/such/folder/page.html";
    // Missing folders are not created on the way, so opening the file fails.
    QVERIFY(!t.GenerateOutputToFile(noFolder));
    QCOMPARE(t.lastError().number, MiniTemplator::ErrorBase);
    QVERIFY2(t.lastError().text.startsWith("Unable to open file " + noFolder + ". "), qPrintable(t.lastError().text));

    const QString folder = m_dir.path() + "/out";
    // The path is an existing folder, so the attempt to remove the old version fails before
    // anything is opened.
    QVERIFY(!t.GenerateOutputToFile(folder));
    QVERIFY2(t.lastError().text.startsWith("Error while deleting old version of " + folder + ". "),
             qPrintable(t.lastError().text));
}

// ---------------------------------------------------------------- escaping and size

void TestMiniTemplator::escapeHtml_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("the five") << "<&\"'>" << "&lt;&amp;&#34;&#39;&gt;";
    QTest::newRow("others kept") << "a é\t€ ;#" << "a é\t€ ;#";
    // 40000 characters pass the 16-bit limit of 32767 already on input, and the result is four
    // times as long.
    QTest::newRow("beyond 32767 characters") << QString(40000, u'<') << QString("&lt;").repeated(40000);
}

void TestMiniTemplator::escapeHtml()
{
    QFETCH(QString, in);
    QFETCH(QString, expected);
    QCOMPARE(MiniTemplator::EscapeHtml(in), expected);
}

void TestMiniTemplator::largePagesAreWhole()
{
    // More than 32768 pieces, instance numbers and parent ordinals beyond
    // 16 bits: the page is still written whole.
    MiniTemplator t;
    QVERIFY(t.setTemplateString("<t><!-- $BeginBlock p -->(<!-- $BeginBlock c -->${v}<!-- $EndBlock c -->)"
                                "<!-- $EndBlock p --></t>"));
    // 34000 instances each of p and c plus the main one make 68001, past 65535, and the parent
    // numbers themselves pass 32767.
    const int parents = 34000;
    QString expected = QStringLiteral("<t>");
    for (int i = 0; i < parents; ++i) {
        // The digit changes from one parent to the next, so a value attached to the wrong parent
        // shows in the text.
        const QString v = QString::number(i % 10);
        QVERIFY(t.SetVariable("v", v));
        QVERIFY(t.AddBlock("c"));
        QVERIFY(t.AddBlock("p"));
        expected += u'(' + v + u')';
    }
    expected += QStringLiteral("</t>");
    const QString page = t.GenerateOutputToString();
    QVERIFY(!t.lastError().isError());
    // Comparing the sizes first reports a cut page as two numbers; the whole page has 3 + 34000 *
    // 3 + 4 = 102007 characters.
    QCOMPARE(page.size(), expected.size());
    QCOMPARE(page, expected);
}

// This main creates no application object, so tests added here cannot rely on one.
QTEST_APPLESS_MAIN(TestMiniTemplator)
#include "tst_minitemplator.moc"
