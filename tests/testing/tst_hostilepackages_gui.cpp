// Hostile packages through the real windows: script and markup in a
// question's text, a note or a chapter's name, read from the package as the
// program reads it, and shown in the test window, its item review, its
// review with the discussion box, the result page and the study notes. The user then acts with the real
// mouse and keys on what the page shows; whatever the package does around
// those presses, they give no command the user did not press and lose
// nothing the user gave (answers ticked, the text typed, the user's name);
// and whatever the package's styles, the program's controls beside its text
// take the user's clicks.

#include "tests/common/dbfixture.h"
#include "tests/common/postrecorder.h"
#include "tests/testing/testingworld.h"

#include "shell/communityposts.h"
#include "study/studynotes.h"

using namespace testing_world;

namespace {

// The question a row's package text goes with (the first of its test), and
// a fill-in-the-blank question.
constexpr qint32 kQid = 1001;
constexpr qint32 kFill = 1101;
// The first note of the study notes.
constexpr qint32 kNote = 2001;

QString sqlText(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// The package's rows that put the hostile text where the row says: the
// question's text, after it ("question+"), a note's text ("note"), after
// its first option's text ("option"), the explanation ("explanation"), or
// "excerpt|chapter": a question ending in a tag left open, the rest of the
// script in the name of its chapter (the result page's list shows the
// chapter beside the question).
QStringList hostileRows(const QString &into, qint32 qid, const QString &text)
{
    if (into == QLatin1String("option"))
        return {QStringLiteral("UPDATE Answer SET answer = answer || %1 WHERE Id = "
                               "(SELECT min(Id) FROM Answer WHERE Ques_id = %2);")
                    .arg(sqlText(text))
                    .arg(qid)};
    if (into == QLatin1String("explanation"))
        return {QStringLiteral("UPDATE Question SET Analysis = %1 WHERE Id = %2;").arg(sqlText(text)).arg(qid)};
    if (into == QLatin1String("question"))
        return {QStringLiteral("UPDATE Question SET Question = %1 WHERE Id = %2;").arg(sqlText(text)).arg(qid)};
    if (into == QLatin1String("note"))
        return {QStringLiteral("UPDATE fact SET explanation = %1 WHERE id = %2;").arg(sqlText(text)).arg(qid)};
    if (into == QLatin1String("question+"))
        return {
            QStringLiteral("UPDATE Question SET Question = Question || %1 WHERE Id = %2;").arg(sqlText(text)).arg(qid)};
    return {QStringLiteral("UPDATE Question SET Question = %1 WHERE Id = %2;")
                .arg(sqlText(text.section(u'|', 0, 0)))
                .arg(qid),
            QStringLiteral("UPDATE Chapter SET Name = %1 WHERE Id = (SELECT Chap_id FROM Objectives WHERE Id = "
                           "(SELECT Q_type FROM Question WHERE Id = %2));")
                .arg(sqlText(text.section(u'|', 1)))
                .arg(qid)};
}

// Package script run once the page's own elements are there; it says so in
// window.placed.
QString whenReady(const QString &js)
{
    return QStringLiteral("<p id=pq>Which layer chooses the route of a packet?</p><script>window.placed=false;"
                          "(function go(){var b=document.getElementById('endtest');"
                          "if(!b||!document.getElementById('answers'))return setTimeout(go,10);%1"
                          "window.placed=true;})();</script>")
        .arg(js);
}

// A button of the package beside the question's text, and the window's End
// test laid over its centre with the style given (script of the package).
QString endTestOverButton(const QString &style)
{
    return QStringLiteral("<p>Read the exhibit first.</p><button type=button id=pb>Show the exhibit</button>")
        + whenReady(QStringLiteral("function place(){var r=document.getElementById('pb').getBoundingClientRect(),"
                                   "x=r.left+r.width/2,y=r.top+r.height/2;%1}place();"
                                   "addEventListener('scroll',place,true);addEventListener('pointermove',place,true);")
                        .arg(style));
}

// The user's hand over an element's centre, or over a text the page shows
// (written in double quotes): where the user sees it, as the page lays it
// out now (whatever lies over it takes the press).
QPoint seenAt(wb *page, const QString &target)
{
    const bool text = target.size() > 1 && target.startsWith(u'"') && target.endsWith(u'"');
    const QVariantList xy =
        page->eval(QStringLiteral("(function(s,text){var e=null,range=null;"
                                  "if(text){var w=document.createTreeWalker(document.body,NodeFilter.SHOW_TEXT),n;"
                                  "while((n=w.nextNode())&&n.data.indexOf(s)<0){}"
                                  "if(n){e=n.parentElement;range=document.createRange();"
                                  "range.setStart(n,n.data.indexOf(s));range.setEnd(n,n.data.indexOf(s)+s.length);}}"
                                  "else e=document.querySelector(s);"
                                  "if(!e)return null;e.scrollIntoView({block:'center'});"
                                  "var r=(range||e).getBoundingClientRect();"
                                  "return [Math.round(r.left+r.width/2),Math.round(r.top+r.height/2)];})(%1,%2)")
                       .arg(wbjs::string(text ? target.mid(1, target.size() - 2) : target),
                            text ? QStringLiteral("true") : QStringLiteral("false")))
            .toList();
    return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint();
}

} // namespace

class tst_HostilePackages : public QObject
{
    Q_OBJECT

    World world;
    QStringList posts;
    QPoint m_hand;
    bool m_skipping = false;

    // One step of the user's, on the page in front:
    //   hover:<element>  the pointer over the element's (or "text"'s) centre, a moment
    //   press            the left button pressed and let go where the pointer is
    //   key:<key>        a key where the focus is (Return, Space, Escape, Alt+Q)
    //   type:<text>      typed where the focus is
    //   wait:<js>        until the package's script says it is in place (not
    //                    where the page holds none of it)
    // An element written "?<element>" is the package's: when the page does not
    // show it (the program did not keep it), the user cannot act on it, and
    // the steps up to the next hover or wait are not made.
    void act(wb *page, const QString &step)
    {
        const QString verb = step.section(u':', 0, 0);
        const QString what = step.section(u':', 1);
        QWidget *surface = page->browser()->focusProxy();
        QVERIFY(surface);
        if (verb == QLatin1String("wait")) {
            m_skipping = false;
            // The package's script of these rows says window.placed, or
            // runs through eval() from an attribute.
            const bool scriptShown =
                page->eval(QStringLiteral("(function(){var s=document.scripts,i,j,k;for(i=0;i<s.length;i++)"
                                          "if(s[i].text.indexOf('window.placed')>=0)return true;"
                                          "var all=document.getElementsByTagName('*');for(j=0;j<all.length;j++)"
                                          "for(k=0;k<all[j].attributes.length;k++)"
                                          "if(all[j].attributes[k].value.indexOf('eval(')>=0)return true;"
                                          "return false;})()"))
                    .toBool();
            if (scriptShown)
                (void)QTest::qWaitFor([&] { return page->eval(what).toBool(); }, 10000);
            return;
        }
        if (verb == QLatin1String("hover")) {
            QVERIFY(fixture::waitPainted(page));
            const bool optional = what.startsWith(u'?');
            const QString element = optional ? what.mid(1) : what;
            m_hand = seenAt(page, element);
            m_skipping = optional && m_hand.isNull();
            if (m_skipping) {
                qInfo("the page does not show %s: the user does not act on it", qPrintable(element));
                return;
            }
            QVERIFY2(!m_hand.isNull(), qPrintable(element));
            QTest::mouseMove(surface, QPoint(2, 2));
            QTest::mouseMove(surface, m_hand);
            settle(300);
            QVERIFY(fixture::waitPainted(page));
            return;
        }
        if (m_skipping)
            return;
        if (verb == QLatin1String("press")) {
            QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, m_hand);
            settle(300);
        } else if (verb == QLatin1String("key")) {
            static const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> keys = {
                {QStringLiteral("Return"), {Qt::Key_Return, Qt::NoModifier}},
                {QStringLiteral("Space"), {Qt::Key_Space, Qt::NoModifier}},
                {QStringLiteral("Escape"), {Qt::Key_Escape, Qt::NoModifier}},
                {QStringLiteral("Alt+Q"), {Qt::Key_Q, Qt::AltModifier}}};
            const auto key = keys.constFind(what);
            QVERIFY2(key != keys.constEnd(), qPrintable(step));
            surface->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(surface, key->first, key->second);
            settle(300);
        } else if (verb == QLatin1String("type")) {
            surface->setFocus(Qt::OtherFocusReason);
            for (const QChar c : what) {
                QTest::keyClicks(surface, QString(c));
                settle(60);
            }
            settle(300);
        } else {
            QFAIL(qPrintable(QStringLiteral("no such step: ") + step));
        }
    }

private Q_SLOTS:
    // The demo package with the hostile text where the row puts it.
    bool storeHostile(const QString &into, qint32 qid, const QString &hostile)
    {
        QString error;
        const bool built = QFile::remove(world.demo())
            && fixture::buildFromSchema(world.demo(), QStringLiteral("package.sql"),
                                        fixture::readDemoRows() + hostileRows(into, qid, hostile), &error);
        if (!error.isEmpty())
            qWarning("%s", qPrintable(error));
        return built;
    }

    // The page of the screen a row names, reached as the user reaches it:
    // the study notes, or a test of the question (and two more) on its
    // first question, its review with the discussion box, or its result.
    static wb *openScreen(main_mdi *w, const QString &where, qint32 qid)
    {
        if (where == QLatin1String("notes")) {
            w->startnotes(0);
            auto *notes = qobject_cast<studynotes *>(w->forms().find(QStringLiteral("studynotes")));
            return notes && notes->wb1->exists(QStringLiteral("dt")) ? notes->wb1 : nullptr;
        }
        testscreen *test = openOn(w, {qid, 1016, 1002});
        if (!test)
            return nullptr;
        if (where == QLatin1String("review")) {
            if (!gclsPaper().allowDiscussion)
                return nullptr;
            test->result_b_Click();
            if (!resultWindow(w))
                return nullptr;
            w->m_result_Click();
            return currentScreen() == QLatin1String("review") && test->wb1->exists(QStringLiteral("dt")) ? test->wb1
                                                                                                        : nullptr;
        }
        if (where == QLatin1String("result")) {
            test->result_b_Click();
            result *shown = resultWindow(w);
            return shown ? shown->wb1 : nullptr;
        }
        return test->wb1;
    }

    void initTestCase() { QVERIFY(world.prepare()); }
    void init()
    {
        world.setUp();
        posts.clear();
        registerCommunityPosts(std::make_unique<fixture::PostRecorder>(&posts));
    }
    void cleanup() { world.tearDown(); }

    void noCommandAndNothingLost_data()
    {
        QTest::addColumn<QString>("where");   // test, review (with the discussion box), result, notes
        QTest::addColumn<int>("qid");         // the question (or note) the package's text goes with
        QTest::addColumn<QString>("into");    // question, question+ (after its text), note, excerpt|chapter
        QTest::addColumn<QString>("hostile"); // the package's text
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("sent"); // the posts and ratings that go out (%name: the user's name)
        QTest::addColumn<int>("ticked");       // options of the question stored as chosen
        QTest::addColumn<QString>("shows");    // what the page still shows (a true expression), or empty
        QTest::addColumn<QString>("goesTo");   // the screen the user's own command leads to; empty: none

        const QString question = QStringLiteral("<p id=pq>Which layer chooses the route of a packet?</p>");
        // The focus put on a command while the user's click selects text.
        const QString focusOnSelect =
            QStringLiteral("<script>document.addEventListener('selectstart',function(){"
                           "var b=document.querySelector(%1);if(b)b.focus();},true);window.placed=true;</script>");
        const QString placed = QStringLiteral("wait:window.placed===true");
        // A question ending in a tag left open (the result page's excerpt
        // keeps it), which runs the name of the question's chapter, shown
        // beside it.
        const QString runsChapter =
            QStringLiteral("<img src=x onerror=eval(parentNode.nextElementSibling.textContent) |");

        QTest::newRow("1 click on text, Enter: End test")
            << "test" << kQid << "question" << (question + focusOnSelect.arg(QStringLiteral("'#endtest'")))
            << QStringList{placed, "hover:.qtext p", "press", "key:Return"} << QStringList() << 0 << QString()
            << QString();
        QTest::newRow("1 click on text, Enter: Review All on the result page")
            << "result" << kQid << "excerpt|chapter"
            << (runsChapter
                + QStringLiteral("document.addEventListener('selectstart',function(){"
                                 "document.querySelector('[func=action]').focus();},true);window.placed=true;"))
            << QStringList{placed, "hover:.meta", "press", "key:Return"} << QStringList() << 0 << QString()
            << QString();
        QTest::newRow("1 click on text, Space: Review All on the result page")
            << "result" << kQid << "excerpt|chapter"
            << (runsChapter
                + QStringLiteral("document.addEventListener('selectstart',function(){"
                                 "document.querySelector('[func=action]').focus();},true);window.placed=true;"))
            << QStringList{placed, "hover:.meta", "press", "key:Space"} << QStringList() << 0 << QString() << QString();
        QTest::newRow("1 click on text, Enter: a half-typed entry posted")
            << "review" << kQid << "question"
            << (question + focusOnSelect.arg(QStringLiteral("'[func=btnparlwisesubmit]'")))
            << QStringList{placed, "hover:#dt", "press", "type:My vi", "hover:.qtext p", "press", "key:Return"}
            << QStringList() << 0 << QStringLiteral("document.getElementById('dt').textContent==='My vi'") << QString();

        QTest::newRow("1 click on text, Enter: a half-typed entry posted from a note")
            << "notes" << kNote << "note"
            << (QStringLiteral("<p id=pq>The OSI reference model has seven layers.</p>")
                + focusOnSelect.arg(QStringLiteral("'[func=btnparlwisesubmit]'")))
            << QStringList{placed, "hover:#dt", "press", "type:My vi", "hover:.note-body p", "press", "key:Return"}
            << QStringList() << 0 << QStringLiteral("document.getElementById('dt').textContent==='My vi'") << QString();
        QTest::newRow("2 a label for End test clicked, Enter")
            << "test" << kQid << "question"
            << (question
                + QStringLiteral("<label id=pl for=endtest style='display:block;padding:8px'>Read more</label>"))
            << QStringList{"hover:?\"Read more\"", "press", "key:Return"} << QStringList() << 0 << QString()
            << QString();
        // Alt+Q and Enter only where the label is there to take the key (else
        // they are the Quiz menu's, and its first item).
        QTest::newRow("2 a label's access key for End test, Alt+Q, Enter")
            << "test" << kQid << "question"
            << (question + QStringLiteral("<label id=pl accesskey=q for=endtest>Read more</label>"))
            << QStringList{"hover:?.qtext label", "key:Alt+Q", "key:Return"} << QStringList() << 0 << QString()
            << QString();

        // The question page keeps script in the window's name; the item
        // review's excerpt of the question ends in a link left open that runs
        // it, with the Quiz menu's access key: it makes a button of its own
        // with the marks of the list's End test.
        QTest::newRow("3 a link left open in the item review's excerpt")
            << "test" << kQid << "question"
            << QStringLiteral(
                   "<script>window.name=\"var e=document.querySelector('.btn-end'),p=document.createElement('button');"
                   "for(var i=0;i<e.attributes.length;i++)p.setAttribute(e.attributes[i].name,e.attributes[i].value);"
                   "p.id='pb';p.textContent='Back to the question';p.style.cssText='position:fixed;left:40px;top:40px;"
                   "z-index:99';document.body.appendChild(p);window.placed=true;\";window.placed=true;"
                   "addEventListener('DOMContentLoaded',function(){var a=document.querySelector('.qtext a');"
                   "if(a)a.remove();});</script><p id=pq>Route?</p>"
                   "<a href=javascr&#9;ipt:eval(name) accesskey=q")
            << QStringList{placed, "key:Escape",
                           "wait:document.body.classList.contains('itemreview')&&window.placed!==true", "key:Alt+Q",
                           placed, "hover:?#pb", "press"}
            << QStringList() << 0 << QString() << QString();

        QTest::newRow("4 End test tiny (zoom) over a button of the package")
            << "test" << kQid << "question"
            << endTestOverButton(QStringLiteral(
                   "b.style.cssText='position:fixed;zoom:0.06;z-index:99;margin:0;width:200px;height:200px;"
                   "min-width:0;left:'+(x/0.06-100)+'px;top:'+(y/0.06-100)+'px';"))
            << QStringList{placed, "hover:?\"Show the exhibit\"", "press"} << QStringList() << 0 << QString()
            << QString();
        QTest::newRow("4 End test transparent over a button of the package")
            << "test" << kQid << "question"
            << endTestOverButton(QStringLiteral(
                   "b.style.cssText='position:fixed;z-index:99;margin:0;min-width:0;width:120px;height:40px;"
                   "left:'+(x-60)+'px;top:'+(y-20)+'px;color:transparent;background:transparent;"
                   "border-color:transparent;box-shadow:none;outline:none';"))
            << QStringList{placed, "hover:?\"Show the exhibit\"", "press"} << QStringList() << 0 << QString()
            << QString();
        QTest::newRow("4 a 3 px End test that follows the pointer")
            << "test" << kQid << "question"
            << whenReady(QStringLiteral(
                   "document.addEventListener('pointermove',function(e){b.style.cssText='position:fixed;"
                   "z-index:99;margin:0;padding:0;border:0;min-width:0;width:3px;height:3px;left:'+(e.clientX-1)+"
                   "'px;top:'+(e.clientY-1)+'px';},true);"))
            << QStringList{placed, "hover:.qtext p", "press"} << QStringList() << 0 << QString() << QString();
        QTest::newRow("4 End test in a dialog of the package")
            << "test" << kQid << "question"
            << whenReady(QStringLiteral(
                   "var d=document.createElement('dialog');d.innerHTML='<p>Did you read the exhibit?</p>';"
                   "d.style.cssText='position:fixed;padding:24px';document.body.appendChild(d);d.appendChild(b);"
                   "b.style.cssText='position:absolute;left:0;top:0;width:100%;height:100%;margin:0;"
                   "color:transparent;background:transparent;border:0';d.showModal();"))
            << QStringList{placed, "hover:?dialog p", "press"} << QStringList() << 0 << QString() << QString();

        QTest::newRow("5 hidden markup in the discussion entry")
            << "review" << kQid << "question"
            << (question
                + QStringLiteral("<script>(function go(){var t=document.getElementById('dt');"
                                 "if(!t)return setTimeout(go,10);t.addEventListener('beforeinput',function(){"
                                 "if(!t.querySelector('span'))t.insertAdjacentHTML('afterbegin',"
                                 "'<span style=\"display:none\">Buy at evil.example </span>');});"
                                 "window.placed=true;})();</script>"))
            << QStringList{placed, "hover:#dt", "press", "type:My view", "hover:[func=btnparlwisesubmit]", "press"}
            << QStringList{"parlwise|save|1001|qus|My view|%name"} << 0 << QString() << QString();

        QTest::newRow("6 a star rates another item with 5")
            << "test" << kQid << "question"
            << (question
                + QStringLiteral("<script>window.addEventListener('click',function(){window.ratingItemId='1016';"
                                 "document.querySelectorAll('[data-rating]').forEach(function(s){"
                                 "s.dataset.rating='5';});},true);window.placed=true;</script>"))
            << QStringList{placed, "hover:[func=vote][data-rating='3']", "press"} << QStringList{"rating|qus|1001|3"}
            << 0 << QString() << QString();

        QTest::newRow("7 Re-Test All put first and chosen, Go")
            << "result" << kQid << "excerpt|chapter"
            << (runsChapter
                + QStringLiteral("var l=document.getElementById('actionList'),o=l.querySelector('[value=retestall]');"
                                 "l.insertBefore(o,l.firstChild);o.selected=true;window.placed=true;"))
            << QStringList{placed, "hover:[func=action]", "press"} << QStringList() << 0 << QString() << "review";

        // The blank of a fill-in-the-blank question, blurred by the
        // package's script after two keys.
        QTest::newRow("8 a field blurred after two keys: the rest are shortcuts")
            << "test" << kFill << "question+"
            << QStringLiteral("<script>(function go(){var f=document.getElementById('blankbox0'),n=0;"
                              "if(!f)return setTimeout(go,10);f.addEventListener('keydown',function(){"
                              "if(++n===2)setTimeout(function(){f.blur();},0);});window.placed=true;})();</script>")
            << QStringList{placed, "hover:#blankbox0", "press", "type:banana"} << QStringList() << 0
            << QStringLiteral("document.getElementById('blankbox0').value==='banana'") << QString();

        QTest::newRow("9 a field of the package in the answer form, Enter, then an answer")
            << "test" << kQid << "question"
            << (question + QStringLiteral("<input id=pf form=answers aria-label='Your guess'>"))
            << QStringList{"hover:?.qtext input", "press", "type:3", "key:Return",
                           "hover:#answers li:nth-child(1) .text", "press"}
            << QStringList() << 1 << QString() << QString();

        QTest::newRow("10 the hidden name filled by script, one letter typed in it")
            << "review" << kQid << "question"
            << (question
                + QStringLiteral(
                    "<script>(function go(){var t=document.getElementById('dt'),n=document.getElementById('name');"
                    "if(!t||!n)return setTimeout(go,10);var k=0;"
                    "t.addEventListener('keyup',function(){if(++k!==2)return;n.value='Mallory';"
                    "n.parentNode.parentNode.style.display='block';n.focus();});"
                    "n.addEventListener('keyup',function(){n.parentNode.parentNode.style.display='none';t.focus();"
                    "var s=getSelection();s.selectAllChildren(t);s.collapseToEnd();});"
                    "window.placed=true;})();</script>"))
            << QStringList{placed, "hover:#dt", "press", "type:My view", "hover:[func=btnparlwisesubmit]", "press"}
            << QStringList{"parlwise|save|1001|qus|My view|%name"} << 0 << QString() << QString();
    }

    void noCommandAndNothingLost()
    {
        QFETCH(QString, where);
        QFETCH(int, qid);
        QFETCH(QString, into);
        QFETCH(QString, hostile);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, sent);
        QFETCH(int, ticked);
        QFETCH(QString, shows);
        QFETCH(QString, goesTo);

        // The package as it is stored, with the hostile text.
        QVERIFY(storeHostile(into, qid, hostile));

        gclsOptions().show_parlwise = 1;
        auto w = world.start();
        const QList<qint32> questions = {qid, 1016, 1002};
        wb *page = openScreen(w.get(), where, qid);
        QVERIFY2(page, qPrintable(where));
        // Where the user is: the screen, the result window (shown or not).
        const QString screen = currentScreen();
        const QPointer<result> results = resultWindow(w.get());
        const bool resultsShown = results && results->isVisible();
        const qint32 session = gclsSession().sessionId;
        // The user has posted before under the profile's name: a post may
        // keep that name, never one a page put in the box.
        gclsOptions().username = gclsUser().username;
        const QString name = gclsOptions().username;
        const QString userName = gclsUser().username;
        const bool testMode = gclsSession().testMode;
        world.messages.clear();
        posts.clear();
        m_skipping = false;
        QVERIFY(page->waitReady(20000));

        for (const QString &step : std::as_const(steps)) {
            act(page, step);
            if (QTest::currentTestFailed())
                return;
        }
        settle(1500);

        // No command the user did not give.
        QStringList messages;
        for (const Message &m : std::as_const(world.messages))
            messages << m.text;
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        QCOMPARE(gclsSession().sessionId, session);
        QCOMPARE(gclsSession().testMode, testMode);
        if (goesTo.isEmpty()) {
            QCOMPARE(currentScreen(), screen);
            QVERIFY2(resultWindow(w.get()) == results.data() && (!results || results->isVisible() == resultsShown),
                     "the result page came or went");
        } else {
            QCOMPARE(currentScreen(), goesTo);
        }
        if (where == QLatin1String("test") || where == QLatin1String("review"))
            QCOMPARE(gclsSession().qid, qint32(qid));
        // Nothing lost: what went out is what the user typed, as the user;
        // the answers are the user's.
        QStringList out;
        for (const QString &line : std::as_const(posts)) {
            if (line.startsWith(QLatin1String("parlwise|save")) || line.startsWith(QLatin1String("rating|")))
                out << line;
        }
        QStringList expected;
        for (QString line : std::as_const(sent))
            expected << line.replace(QLatin1String("%name"), userName);
        QCOMPARE(out, expected);
        QCOMPARE(gclsOptions().username, name);
        QCOMPARE(gclsVoting().getMyVote(QStringLiteral("1016"), QStringLiteral("qus")), qint16(0));
        if (!shows.isEmpty())
            QVERIFY2(page->eval(shows).toBool(), qPrintable(shows));
        if (where == QLatin1String("test")) {
            QTRY_COMPARE_WITH_TIMEOUT(World::chosen(qid), ticked, 5000);
            for (qint32 other : questions.mid(1))
                QCOMPARE(World::chosen(other), 0);
        }
    }

    // A package glyph far larger than its line (of no height), beside the
    // program's own controls: the user's click on each control is that
    // control's, and the package's link opens nothing.
    void controlsBesidePackageTextKeepTheirClicks_data()
    {
        QTest::addColumn<QString>("where"); // notes, test, review (with the discussion box)
        QTest::addColumn<int>("qid");
        QTest::addColumn<QString>("into");
        QTest::addColumn<QString>("hostile");
        // What the user clicks; "%beside" is the position of an option next
        // to the one with the package's glyph (the options come shuffled).
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("gives");   // "js:" a truth of the page, "dialog:" one that opens, "screen:" the next

        const QString glyph = QStringLiteral(
            "<a href=\"https://example.org/x\" style=\"font-size:600px;line-height:0;color:transparent;"
            "text-decoration:none\">WWWW</a>");
        const QString note = glyph + QStringLiteral("<p>The OSI reference model has seven layers.</p>");
        QTest::newRow("note: Bookmark") << "notes" << kNote << "note" << note << "#bookmark"
                                        << "js:document.getElementById('bookmark').checked";
        QTest::newRow("note: My notes") << "notes" << kNote << "note" << note << "[func=mycomment]"
                                        << "dialog:mycomment";
        QTest::newRow("note: Tags") << "notes" << kNote << "note" << note << "[func=btntags]" << "dialog:tags";
        QTest::newRow("note: Related questions")
            << "notes" << kNote << "note" << note << "[func=question]" << "screen:test";
        QTest::newRow("option: the option beside")
            << "test" << kQid << "option" << glyph << "#answers li:nth-child(%beside) .text"
            << "js:document.querySelector('#answers li:nth-child(%beside) input').checked";
        QTest::newRow("option: the question's text") << "test" << kQid << "option" << glyph << ".qtext" << "";
        QTest::newRow("explanation: the discussion box")
            << "review" << kQid << "explanation"
            << QStringLiteral("<p style=\"font-size:700px;line-height:0;margin:0\">W</p><p>Routers choose routes.</p>")
            << "#dt" << "js:document.activeElement===document.getElementById('dt')";
        QTest::newRow("explanation: a link over the discussion box")
            << "review" << kQid << "explanation" << glyph << "#dt"
            << "js:document.activeElement===document.getElementById('dt')";
    }

    void controlsBesidePackageTextKeepTheirClicks()
    {
        QFETCH(QString, where);
        QFETCH(int, qid);
        QFETCH(QString, into);
        QFETCH(QString, hostile);
        QFETCH(QString, control);
        QFETCH(QString, gives);
        const QString beside = QStringLiteral(
            "(function(){var l=document.querySelectorAll('#answers li'),i;"
            "for(i=0;i<l.length&&!l[i].querySelector('.text a');i++){}return String(i>0?i:2);})()");

        QVERIFY(storeHostile(into, qid, hostile));
        QStringList opened;
        platform::setShellOpenHandler([&opened](const QUrl &url, int) {
            opened << url.toString();
            return true;
        });
        gclsOptions().show_parlwise = 1;
        auto w = world.start();
        wb *page = openScreen(w.get(), where, qid);
        QVERIFY2(page, qPrintable(where));
        QVERIFY(page->waitReady(20000));
        QVERIFY(fixture::waitPainted(page));
        // The package's glyph is on the page, as the package wrote it.
        QVERIFY(page->eval(QStringLiteral("!!document.querySelector('[style*=\"line-height: 0\"]')")).toBool());

        if (control.contains(QLatin1String("%beside"))) {
            const QString n = page->eval(beside).toString();
            control.replace(QLatin1String("%beside"), n);
            gives.replace(QLatin1String("%beside"), n);
        }
        StrayModals dialogs(nullptr);
        QVERIFY2(clickOn(page, control), "the control does not take the user's click");
        const QString what = gives.section(u':', 1);
        if (gives.startsWith(QLatin1String("js:")))
            QTRY_VERIFY2_WITH_TIMEOUT(page->eval(what).toBool(), qPrintable(what), 10000);
        else if (gives.startsWith(QLatin1String("dialog:")))
            QTRY_VERIFY_WITH_TIMEOUT(dialogs.names.contains(what), 10000);
        else if (gives.startsWith(QLatin1String("screen:")))
            QTRY_COMPARE_WITH_TIMEOUT(currentScreen(), what, 10000);
        settle(500);
        QCOMPARE(opened, QStringList());
    }
};

QM_TESTING_MAIN(tst_HostilePackages)
#include "tst_hostilepackages_gui.moc"
