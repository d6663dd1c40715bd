// Study-note and show-me markup: note references and their short forms,
// module blocks, the once-per-note rule, the pass limit, and show-me tags,
// including inputs that must end.

#include "content/clsfacts.h"
#include "content/notemarkup.h"
#include "contentfixture.h"

#include <QtTest>

using Log = FakeTemplate::Log;

// Feeds marked-up text to the note and show-me parsers and checks both the returned text and the
// fake templates made on the way. The package database is opened once with a fixed set of notes
// that the tests only read, while the template log and the extra option are renewed before each
// test and data row. Each rendered template leaves a log in world.templates, so the size of that
// list shows how often something was rendered, and noteLog() finds the log of one note. Several
// tests put their own template, script or module hook in place to provoke endless expansion or to
// check what is handed over.
class TestNoteMarkup : public QObject
{
    Q_OBJECT

private:
    ContentWorld world;

    // The template made for note id (the first one).
    std::shared_ptr<Log> noteLog(int id) const
    {
        // The file name is compared too, so that show-me templates are passed over. With several
        // logs for one note the oldest wins, which is why a test that renders a note twice clears
        // the list in between.
        for (const auto &log : world.templates) {
            if (log->fileName == QLatin1String("factTemplate.html")
                && log->variables.value(QStringLiteral("factid")) == QString::number(id))
                return log;
        }
        // Null means that no template was made for the note, which some tests expect.
        return nullptr;
    }

    static QString plainNotes(int first, int count)
    {
        // plainNotes(100, 2) gives "<!#=100> <!#=101> ", with a blank after each reference.
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("<!#=%1> ").arg(first + i);
        return text;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(world.setUp());
        // The odd rows have a purpose: 20 refers to itself, 30 has a type that is no number, 40
        // and 41 differ in the case of their module tags, 50 contains note 12 and 51 contains note
        // 40. Changing a body or type changes the expected texts below.
        QStringList rows{
            "INSERT INTO fact (id, fact, explanation, fact_type) VALUES (1, 'One', 'Body 1', '1')",
            "INSERT INTO fact (id, fact, explanation, fact_type) VALUES (4, 'Four', 'Body 4', '4')",
            "INSERT INTO fact (id, fact, explanation, fact_type) VALUES (5, 'Five', 'Body 5', '3')",
            "INSERT INTO fact (id, fact, explanation, fact_type) VALUES (7, 'Seven', 'Body 7', '7')",
            "INSERT INTO fact (id, fact, explanation, fact_type) VALUES (12, 'Twelve', 'Body 12', '2')",
            "INSERT INTO fact (id, fact, explanation, fact_type) VALUES (20, 'Self', 'Self <snt style=\"inline\" id=20> end', '2')",
            "INSERT INTO fact (id, fact, explanation, fact_type) VALUES (30, 'Odd', 'Body 30', 'abc')",
            "INSERT INTO fact (id, fact, explanation, fact_type) VALUES (40, 'Module', 'Intro <SMXML type=\"9\"><Q>fill</Q></SMXML> outro', '2')",
            "INSERT INTO fact (id, fact, explanation, fact_type) VALUES (41, 'Lower', 'Intro <smxml type=\"9\"><q>fill</q></smxml> outro', '2')",
            "INSERT INTO fact (id, fact, explanation, fact_type) VALUES (50, 'Outer', 'Outer has <!#=12> inside', '2')",
            "INSERT INTO fact (id, fact, explanation, fact_type) VALUES (51, 'Holder', 'Holds <!#=40>', '2')",
        };
        // Thirty plain notes, 100 to 129, enough for the 26 different references of passLimit().
        // One arg() call fills all three %1 places.
        for (int i = 100; i < 130; ++i)
            rows << QStringLiteral("INSERT INTO fact (id, fact, explanation, fact_type) VALUES (%1, 'N%1', 'Body %1', '2')")
                        .arg(i);
        QVERIFY(world.openPackage(rows));
    }

    void init()
    {
        world.useFakeTemplates();
        // With extra on, boxes may start open; boxesAndInline() switches it off in one row, so it
        // is set again here.
        gclsOptions().extra = 1;
    }

    void cleanupTestCase() { world.tearDown(); }

    void shortForms()
    {
        const QString out = parseFactText(QStringLiteral("A <!#=12> B <!&=7> C"));
        const auto box = noteLog(12);
        const auto inl = noteLog(7);
        // Both logs are dereferenced below, so a missing one has to stop the test here.
        QVERIFY(box && inl);
        QCOMPARE(box->blocks, QStringList{"factBox"});
        QCOMPARE(box->variables.value("displayType"), QStringLiteral("Default"));
        QCOMPARE(box->variables.value("factTitle"), QStringLiteral("Twelve"));
        QCOMPARE(box->variables.value("factExplanation"), QStringLiteral("Body 12"));
        // Note 7 would be a box by its type, as boxesAndInline() shows; the "&" form makes it
        // inline.
        QCOMPARE(inl->blocks, QStringList{"factInline"});
        QCOMPARE(inl->variables.value("factTypeName"), QStringLiteral("How To..."));
        QVERIFY(out.startsWith(QStringLiteral("A [factTemplate.html factBox|")));
        QVERIFY(out.contains(QStringLiteral("] B [factTemplate.html factInline|")));
        QVERIFY(out.endsWith(QStringLiteral("] C")));
    }

    void attributeOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::newRow("unquoted id first") << "x <snt id=5 style=\"inline\"> y" << true;
        QTest::newRow("style first") << "x <snt style=\"inline\" id=5> y" << true;
        QTest::newRow("quoted id first") << "x <snt id=\"5\" style=\"inline\"> y" << true;
        // In this row and the next two no note can be found. The tag is taken out and nothing put
        // in, so the blanks on both sides remain: "x  y".
        QTest::newRow("id 0") << "x <snt style=\"inline\" id=0> y" << false;
        QTest::newRow("unknown note") << "x <snt style=\"inline\" id=999> y" << false;
        QTest::newRow("id not a number") << "x <snt style=\"inline\" id=abc> y" << false;
    }

    void attributeOrder()
    {
        QFETCH(QString, text);
        QFETCH(bool, shown);
        const QString out = parseFactText(text);
        // Note 5 is the one note the shown rows refer to, so its log alone tells whether the tag
        // was understood.
        QCOMPARE(noteLog(5) != nullptr, shown);
        if (!shown)
            QCOMPARE(out, QStringLiteral("x  y"));
        else
            QVERIFY(out.contains(QStringLiteral("factid=5;")));
    }

    void oncePerNote()
    {
        const QString tag = QStringLiteral("<snt style=\"inline\" id=5>");
        // The "#" signs keep the three results apart, so that they can be split and compared one
        // by one.
        const QString out = parseFactText(tag + "#" + tag + "#<snt style='inline' id=5>");
        // Three references, one rendering: the output made for the first is used for the others as
        // well.
        QCOMPARE(world.templates.size(), 1);
        const QStringList parts = out.split(u'#');
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0], parts[1]);
        QVERIFY(parts[0].startsWith(QStringLiteral("[factTemplate.html factInline")));
        // Written otherwise, it is the same reference once sanitised.
        QCOMPARE(parts[2], parts[0]);
    }

    void membershipByWholeId()
    {
        // The order counts: once 12 is in the list of expanded notes, a plain text search for "1"
        // would find it there and wrongly drop note 1.
        parseFactText(QStringLiteral("<!#=12> <!#=1>"));
        QVERIFY(noteLog(12));
        QVERIFY(noteLog(1));
    }

    void selfReferenceRemoved()
    {
        parseFactText(QStringLiteral("<!#=20>"));
        QCOMPARE(world.templates.size(), 1);
        // The reference to itself is cut from the body, leaving two blanks. Expanding it would
        // bring in the same reference again without end.
        QCOMPARE(noteLog(20)->variables.value("factExplanation"), QStringLiteral("Self  end"));
    }

    void notesShareOneList()
    {
        // Unlike the repeats in oncePerNote(), the two references to note 12 stand in different
        // texts: one in the body of note 50, one in the outer text.
        const QString out = parseFactText(QStringLiteral("<!#=50> and <!#=12>"));
        QVERIFY(noteLog(50)->variables.value("factExplanation").contains(QStringLiteral("factid=12;")));
        // 12 was expanded inside 50, so the later reference is removed.
        QVERIFY(out.endsWith(QStringLiteral(" and ")));
        QCOMPARE(world.templates.size(), 2);
    }

    void boxesAndInline_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("extra");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("showhide");
        QTest::addColumn<QString>("bodydisplay");
        // The tag asks for "default", but the note's type overrides that and gives the inline
        // block.
        QTest::newRow("type 4 is inline") << 4 << 1 << "factInline" << "Hide" << "";
        // Caption and body go together: a closed body has display "none" and offers "Show", an
        // open one has an empty display and offers "Hide".
        QTest::newRow("type 7 starts closed") << 7 << 1 << "factBox" << "Show" << "none";
        QTest::newRow("type 2 starts open") << 12 << 1 << "factBox" << "Hide" << "";
        // The same note as in the row above, so the option is the sole difference.
        QTest::newRow("extra off closes every box") << 12 << 0 << "factBox" << "Show" << "none";
        // A type that cannot be read as a number is shown inline and closed, and the test below
        // also expects no type name for it.
        QTest::newRow("type not a number") << 30 << 1 << "factInline" << "Show" << "none";
    }

    void boxesAndInline()
    {
        QFETCH(int, id);
        QFETCH(int, extra);
        QFETCH(QString, block);
        QFETCH(QString, showhide);
        QFETCH(QString, bodydisplay);
        gclsOptions().extra = qint16(extra);
        parseFactText(QStringLiteral("<snt style=\"default\" id=%1>").arg(id));
        const auto log = noteLog(id);
        QVERIFY(log);
        QCOMPARE(log->blocks, QStringList{block});
        QCOMPARE(log->variables.value("factshowhide"), showhide);
        QCOMPARE(log->variables.value("factbodydisplay"), bodydisplay);
        // displayType is the tag's own style, before the inline rule.
        QCOMPARE(log->variables.value("displayType"), QStringLiteral("default"));
        if (id == 30)
            QVERIFY(log->variables.value("factTypeName").isEmpty());
    }

    void passLimit_data()
    {
        QTest::addColumn<int>("references");
        QTest::addColumn<int>("rendered");
        // The most references that are all rendered; the next row has one more and must still give
        // 25.
        QTest::newRow("25 fit") << 25 << 25;
        QTest::newRow("the 26th stays") << 26 << 25;
    }

    void passLimit()
    {
        QFETCH(int, references);
        QFETCH(int, rendered);
        // The parser object is used directly because its pass count is read afterwards.
        clsFacts facts;
        QString text = plainNotes(100, references);
        const QString out = facts.parseFact(text, false);
        QCOMPARE(world.templates.size(), rendered);
        QCOMPARE(out.count(QStringLiteral("[factTemplate.html factBox")), rendered);
        // The count ends at 51 in both rows although one has a reference more, so with 26 it is
        // the limit that stops the work.
        QCOMPARE(facts.passCount(), qint16(51));
        // The 26th reference is to note 125, as counting starts at 100. It stays in the text in
        // its long form, which shows that short forms are rewritten before notes are expanded.
        QCOMPARE(out.contains(QStringLiteral("<snt id=\"125\" style=\"Default\">")), references == 26);
    }

    void capitalTagExpanded()
    {
        // Tag names read in any case, as the browser reads them.
        clsFacts facts;
        QString text = QStringLiteral("<SNT style=\"inline\" id=12> then <!#=7>");
        const QString out = facts.parseFact(text, false);
        // Ignoring case, this catches a tag left behind in either spelling.
        QVERIFY(!out.contains(QLatin1String("snt"), Qt::CaseInsensitive));
        QVERIFY(noteLog(12));
        QVERIFY(noteLog(7));
    }

    void templateThatEchoesATagEnds()
    {
        // A template whose output holds a note reference of its own.
        contenttemplates::factory() = [](const QString &) {
            class Echo : public ContentTemplate
            {
            public:
                void SetVariable(const QString &, const QString &) override {}
                void AddBlock(const QString &) override {}
                // Each rendering puts two new references into the text, so the work never runs out
                // by itself and something else has to stop it.
                QString GenerateOutputToString() override { return QStringLiteral("<!#=12><snt style=\"x\" id=7>"); }
            };
            return std::make_unique<Echo>();
        };
        // What matters is that the call returns; a parser without a stop would hang here instead
        // of failing a compare.
        const QString out = parseFactText(plainNotes(100, 5));
        QVERIFY(!out.isEmpty());
    }

    void moduleBlocks_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("forceInline");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("explanation");
        const QString script = QStringLiteral("<Script>common</script>\r\n");
        // Without forceInline the module element is replaced by a marker, and the factWithSM block
        // shows that the note has one.
        QTest::newRow("cut out") << 40 << false << "factWithSM" << "Intro <!--SMXMLHere--> outro";
        // In place, the common script goes before the text. No module renderer is set in this
        // test, and "Error" stands where the module was.
        QTest::newRow("rendered in place") << 40 << true << "factBox" << script + "Intro Error outro";
        // The search for a module ignores case but the cutting does not: the block is still
        // factWithSM, while the smxml tags are merely stripped as unknown markup and their content
        // stays.
        QTest::newRow("lower case found, not cut") << 41 << false << "factWithSM"
                                                   << "Intro <q>fill</q> outro";
        // The script is added here too, although no module was rendered.
        QTest::newRow("lower case with forceInline") << 41 << true << "factBox"
                                                     << script + "Intro <q>fill</q> outro";
    }

    void moduleBlocks()
    {
        QFETCH(int, id);
        QFETCH(bool, forceInline);
        QFETCH(QString, block);
        QFETCH(QString, explanation);
        parseFactText(QStringLiteral("<!#=%1>").arg(id), forceInline);
        const auto log = noteLog(id);
        QVERIFY(log);
        QCOMPARE(log->blocks, QStringList{block});
        QCOMPARE(log->variables.value("factExplanation"), explanation);
    }

    void moduleScriptKeepsItsLines()
    {
        // A script of several lines, placed in a note without line breaks of its own.
        contenttemplates::moduleScript() = [] { return QStringLiteral("<Script>a();\r\n// b\r\nc();</script>\r\n"); };
        parseFactText(QStringLiteral("<!#=40>"), true);
        // The script's own line breaks must not be turned into <br> or lost: on a single line, "//
        // b" would comment out the call of c().
        QCOMPARE(noteLog(40)->variables.value("factExplanation"),
                 QStringLiteral("<Script>a();\r\n// b\r\nc();</script>\r\nIntro Error outro"));
    }

    void innerModulesStayCutOut()
    {
        // Note 40 is reached through note 51. forceInline holds for the note named in the text and
        // is not passed down, so 40 gets the same block as in the "cut out" row.
        parseFactText(QStringLiteral("<!#=51>"), true);
        const auto inner = noteLog(40);
        QVERIFY(inner);
        QCOMPARE(inner->blocks, QStringList{"factWithSM"});
    }

    void textOwnModuleBlock()
    {
        const QString text = QStringLiteral("Q <SMXML type=\"9\"><Q>abc</Q></SMXML>");
        // A module can also stand in the text itself, outside any note; it follows the same two
        // ways, marker or rendering in place.
        QCOMPARE(parseFactText(text, false), QStringLiteral("Q <!--SMXMLHere-->"));
        QCOMPARE(parseFactText(text, true), QStringLiteral("<Script>common</script>\r\nQ Error"));
        // Too short to be a module: sanitised as any other markup.
        QCOMPARE(parseFactText(QStringLiteral("<SMXML/></SMXML>"), true), QString());
    }

    void preparedForDisplay()
    {
        // The carriage return becomes the <br> tag and the line feed stays after it.
        QCOMPARE(parseFactText(QStringLiteral("a\r\nb")), QStringLiteral("a<br>\nb"));
    }

    void factWithModuleInPlace()
    {
        dao::RecordsetPtr rst;
        // This call starts from an id instead of a tag, so there is no style to report and
        // displayType stays empty. The note's record comes back through the second argument.
        const QString out = getFactWithSMText(40, rst);
        const auto log = noteLog(40);
        QVERIFY(log);
        QCOMPARE(log->blocks, QStringList{"factWithSMInline"});
        QCOMPARE(log->variables.value("displayType"), QString());
        QCOMPARE(log->variables.value("factExplanation"), QStringLiteral("<Script>common</script>\r\nIntro Error outro"));
        QVERIFY(out.startsWith(QStringLiteral("[factTemplate.html factWithSMInline|")));
        QVERIFY(rst);
        QCOMPARE(rst->Fields(QStringLiteral("fact")).toString(), QStringLiteral("Module"));

        dao::RecordsetPtr none;
        // An unknown id gives an empty text.
        QVERIFY(getFactWithSMText(999, none).isEmpty());
    }

    void showMeAttributes_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("title");
        // A width that is no number and a missing height fall back to 640 and 480. Without a style
        // the body starts hidden.
        QTest::newRow("bad width, no height, no style") << "<sme id=\"v1\" width=\"abc\">" << "640" << "480" << "none" << "";
        // The style is compared with its capital letter: "Default" shows the body, while "default"
        // in the next row leaves it hidden.
        QTest::newRow("Default is shown") << "<sme id=\"v1\" style=\"Default\" width=\"300\" height=\"200\" title=\"Demo\">"
                                          << "300" << "200" << "" << "Demo";
        // Zero and negative sizes count as missing, so both fall back.
        QTest::newRow("zero size") << "<sme id=\"v1\" style=\"default\" width=\"0\" height=\"-3\">" << "640" << "480"
                                   << "none" << "";
    }

    void showMeAttributes()
    {
        QFETCH(QString, tag);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, display);
        QFETCH(QString, title);
        // The template gets this path unchanged as showmepath, from the global package object.
        gclsPaper().Drillpack_Path = QStringLiteral("/packages/T1/");
        const QString out = parseShowMeText(QStringLiteral("a ") + tag + QStringLiteral(" b"));
        QCOMPARE(world.templates.size(), 1);
        const auto &v = world.templates[0]->variables;
        QCOMPARE(world.templates[0]->fileName, QStringLiteral("showMeTemplate.html"));
        QCOMPARE(v.value("showmeid"), QStringLiteral("v1"));
        QCOMPARE(v.value("showmewidth"), width);
        QCOMPARE(v.value("showmeheight"), height);
        QCOMPARE(v.value("showMebodydisplay"), display);
        QCOMPARE(v.value("showMeTitle"), title);
        QCOMPARE(v.value("showmepath"), QStringLiteral("/packages/T1/"));
        QVERIFY(out.startsWith(QStringLiteral("a [showMeTemplate.html |")));
        QVERIFY(out.endsWith(QStringLiteral("] b")));
    }

    void showMeEveryTagRendered()
    {
        const QString out = parseShowMeText(QStringLiteral("<sme id=\"a\"><sme id=\"b\"><sme id=\"a\"> <sme title=\"no id\">"));
        // Four tags, two templates: the second "a" reuses the first one's output, and the tag
        // without an id is removed without a template being made.
        QCOMPARE(world.templates.size(), 2);
        QCOMPARE(out.count(QStringLiteral("showmeid=a")), 2);
        QCOMPARE(out.count(QStringLiteral("showmeid=b")), 1);
        QVERIFY(!out.contains(QStringLiteral("no id")));
    }

    void showMeInputsThatMustEnd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Tag names are matched in lower case here, unlike note tags. A tag that is not recognised
        // stays as written and the scan goes on behind it.
        QTest::newRow("capitals, then a good tag") << "<SME id=\"a\"> then <sme id=\"b\">"
                                                   << "<SME id=\"a\"> then [b]";
        QTest::newRow("two blanks after the name") << "<sme  id=\"a\"> x" << "<sme  id=\"a\"> x";
        QTest::newRow("blank before >") << "<sme id=\"a\" > <sme id=\"b\">" << "<sme id=\"a\" > [b]";
        QTest::newRow("a tab after the name") << "<sme\tid=\"a\">" << "<sme\tid=\"a\">";
        // This case differs from the others: the short tag ends the whole scan, so even the good
        // tag after it stays unrendered.
        QTest::newRow("too short ends the scan") << "<sme ab> <sme id=\"b\">" << "<sme ab> <sme id=\"b\">";
        QTest::newRow("no closing bracket") << "<sme id=\"a\"" << "<sme id=\"a\"";
        // Skipping must move the scan forward and must not use up a limit, or the good tag behind
        // 2000 skipped ones would not be reached.
        QTest::newRow("many capitals") << QString("<SME id=\"a\">").repeated(2000) + "<sme id=\"b\">"
                                       << QString("<SME id=\"a\">").repeated(2000) + "[b]";
    }

    void showMeInputsThatMustEnd()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        contenttemplates::factory() = [](const QString &) {
            class Id : public ContentTemplate
            {
            public:
                // Keeping just the id makes each rendered tag read "[b]", so the expected texts
                // stay short and exact.
                QString id;
                void SetVariable(const QString &name, const QString &value) override
                {
                    if (name == QLatin1String("showmeid"))
                        id = value;
                }
                void AddBlock(const QString &) override {}
                QString GenerateOutputToString() override { return u'[' + id + u']'; }
            };
            return std::make_unique<Id>();
        };
        QCOMPARE(parseShowMeText(text), expected);
    }

    void showMeTemplateThatEchoesATagEnds()
    {
        contenttemplates::factory() = [](const QString &) {
            class Echo : public ContentTemplate
            {
            public:
                void SetVariable(const QString &, const QString &) override {}
                void AddBlock(const QString &) override {}
                // Each output holds two further tags, one of them with a new id, so rendering
                // until no tag is left would never finish.
                QString GenerateOutputToString() override { return QStringLiteral("<sme id=\"again\"><sme id=\"x\">"); }
            };
            return std::make_unique<Echo>();
        };
        const QString out = parseShowMeText(QStringLiteral("<sme id=\"a\">"));
        // Some tag has to be left in the result, since the expansion was cut off and did not run
        // dry.
        QVERIFY(out.contains(QStringLiteral("<sme")));
    }

    void moduleRendererFillsThePlace()
    {
        // The module layer's renderer gets the cut-out element and gives the module's page part.
        QStringList seen;
        contenttemplates::noteModule() = [&seen](const QString &xml) -> std::optional<QString> {
            seen << xml;
            return QStringLiteral("<div class=\"sm\">module</div>");
        };
        parseFactText(QStringLiteral("<!#=40>"), true);
        // The renderer is called once and gets the whole element, its outer tags included.
        QCOMPARE(seen, QStringList{QStringLiteral("<SMXML type=\"9\"><Q>fill</Q></SMXML>")});
        // The renderer's markup goes in as it is; it is not sanitised like the text around it.
        QCOMPARE(noteLog(40)->variables.value("factExplanation"),
                 QStringLiteral("<Script>common</script>\r\nIntro <div class=\"sm\">module</div> outro"));

        // A question the renderer cannot read shows "Error".
        contenttemplates::noteModule() = [](const QString &) -> std::optional<QString> { return std::nullopt; };
        // noteLog() returns the first match, so without this the check below would read the log of
        // the earlier rendering.
        world.templates.clear();
        parseFactText(QStringLiteral("<!#=40>"), true);
        QCOMPARE(noteLog(40)->variables.value("factExplanation"), QStringLiteral("<Script>common</script>\r\nIntro Error outro"));
        // The hook is global, so it is emptied here and cannot answer for a later test.
        contenttemplates::noteModule() = nullptr;
    }

    void noTemplatesGiveEmptyNotes()
    {
        // Takes away the fake templates that init() has just set. Notes and show-me tags then
        // render as nothing, and the text around them survives with both its blanks.
        contenttemplates::reset();
        QCOMPARE(parseFactText(QStringLiteral("a <!#=12> b")), QStringLiteral("a  b"));
        QCOMPARE(parseShowMeText(QStringLiteral("a <sme id=\"x\"> b")), QStringLiteral("a  b"));
        dao::RecordsetPtr rst;
        QVERIFY(getFactWithSMText(40, rst).isEmpty());
    }
};

// Like the other test programs of this kind, it needs no application object; the include below
// brings in the moc code for the class above.
QTEST_APPLESS_MAIN(TestNoteMarkup)
#include "tst_notemarkup.moc"
