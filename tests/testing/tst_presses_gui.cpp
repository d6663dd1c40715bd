// The user's presses on the program's own controls give their commands, on
// the demo package's real pages, with the real mouse and keys: a control
// partly under the question bar (sticky at the page's top) where the press
// lands on it, Space and Enter on a control that Tab (or Shift+Tab) reached
// by going round the page, a share service chosen and un-chosen, and a
// rating star that rates the question on screen with its own value.

#include "content/clsvoting.h"
#include "shell/social.h"
#include "tests/testing/testingworld.h"

#include <QApplication>

#include <optional>

using namespace testing_world;

namespace {

QWidget *surfaceOf(wb *page)
{
    return page->browser()->focusProxy();
}

// Scrolls the page so that the element's top `covered` pixels sit under the
// question bar; the point where the user presses it: the middle of what shows
// of it below the bar. Null when the page cannot be scrolled so.
QPoint underTheBar(wb *page, const QString &selector, int covered)
{
    const QVariantList xy =
        page->eval(QStringLiteral("(function(s,px){var e=document.querySelector(s),bar=document.querySelector('.qbar');"
                                  "if(!e||!bar)return null;var r=e.getBoundingClientRect(),b=bar.getBoundingClientRect();"
                                  "window.scrollBy(0,r.top-(b.bottom-px));"
                                  "r=e.getBoundingClientRect();b=bar.getBoundingClientRect();"
                                  "if(Math.abs(r.top-(b.bottom-px))>1||b.top>1)return null;"
                                  "var x=r.left+r.width/2,y=(b.bottom+r.bottom)/2,h=document.elementFromPoint(x,y);"
                                  "if(!h||!(h===e||e.contains(h)))return null;"
                                  "var t=document.elementFromPoint(x,r.top+1);"
                                  "if(!t||!bar.contains(t))return null;"
                                  "return [Math.round(x),Math.round(y)];})(%1,%2)")
                       .arg(wbjs::string(selector))
                       .arg(covered))
            .toList();
    return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint();
}

bool focusedOn(wb *page, const QString &selector)
{
    return page
        ->eval(QStringLiteral("(function(s){var e=document.querySelector(s);return !!e&&document.activeElement===e;})(%1)")
                   .arg(wbjs::string(selector)))
        .toBool();
}

enum class Press { Mouse, Enter, Space };

// Counts, from now on, the user's events of a kind that reach the page
// anywhere; anyEvents reads the count.
void countAnyEvents(wb *page, const QString &kind)
{
    page->eval(QStringLiteral("(function(k){window.__anyEvents=0;window.__anyKinds=window.__anyKinds||{};"
                              "if(!window.__anyKinds[k]){window.__anyKinds[k]=true;window.addEventListener(k,"
                              "function(ev){if(ev.isTrusted)window.__anyEvents++;},true);}return 0;})(%1)")
                   .arg(wbjs::string(kind)));
}

int anyEvents(wb *page)
{
    return page->eval(QStringLiteral("window.__anyEvents||0")).toInt();
}

// The element pressed as the user presses it while its top sits under the
// bar: clicked where it shows, or focused and its key pressed. True once
// done() holds. A press is waited for until the page saw it, however slow
// the machine; only one that landed beside the element (the page moved
// under it) is aimed and made again.
bool pressUnderTheBar(wb *page, const QString &selector, int covered, Press how, const std::function<bool()> &done)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        fixture::waitPainted(page);
        if (how != Press::Mouse) {
            page->focusElement(PageRef::selector(selector));
            if (!QTest::qWaitFor([&] { return focusedOn(page, selector); }, fixture::kInputArrivesMs))
                return false;
        }
        const QPoint at = underTheBar(page, selector, covered);
        if (at.isNull()) {
            qWarning("the element cannot be put under the bar");
            return false;
        }
        fixture::waitPainted(page);
        const QString kind = how == Press::Mouse ? QStringLiteral("click") : QStringLiteral("keyup");
        fixture::countEventsOn(page, selector, kind);
        countAnyEvents(page, kind);
        if (how == Press::Mouse) {
            QTest::mouseClick(surfaceOf(page), Qt::LeftButton, Qt::NoModifier, at);
        } else {
            surfaceOf(page)->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(surfaceOf(page), how == Press::Enter ? Qt::Key_Return : Qt::Key_Space);
        }
        if (!QTest::qWaitFor([&] { return done() || anyEvents(page) > 0; }, fixture::kInputArrivesMs))
            return false;
        if (done() || fixture::countedEvents(page) > 0)
            return QTest::qWaitFor(done, fixture::kInputArrivesMs);
    }
    return false;
}

// Where the keys go: the widget with the focus, else the page.
QWidget *keyTarget(wb *page)
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus : surfaceOf(page);
}

// The page's element with the focus while the page has it ("" else).
QString pageFocus(wb *page)
{
    return page
        ->eval(QStringLiteral("document.hasFocus()&&document.activeElement?"
                              "(document.activeElement.id||document.activeElement.tagName):''"))
        .toString();
}

// The place in the page of its control with the focus: -1 while no control
// of the page has it, nothing while the page does not answer.
std::optional<int> focusPlace(wb *page)
{
    const QVariant place =
        page->eval(QStringLiteral("(function(){var a=document.activeElement;if(!document.hasFocus()||!a||a===document.body)"
                                  "return -1;return Array.prototype.indexOf.call(document.getElementsByTagName('*'),a);})()"));
    if (!place.isValid() || place.isNull())
        return std::nullopt;
    return place.toInt();
}

// The focus place once the page answers (nothing when it never does).
std::optional<int> focusPlaceAnswered(wb *page)
{
    std::optional<int> place;
    (void)QTest::qWaitFor([&] { return (place = focusPlace(page)).has_value(); }, fixture::kInputArrivesMs);
    return place;
}

// Tab (or Shift+Tab) pressed until the focus goes round the page's end
// (start) onto a control before (after) the one it came from: the page's
// control it comes to ("" when it never does). Each press is waited for
// until the page saw it (or the focus went to another of the window's
// widgets), however slow the machine: a press overtaken by the next would
// move the focus twice.
QString tabRound(wb *page, bool back)
{
    fixture::waitPainted(page);
    // (A dialog that was up leaves the window to be made active again.)
    surfaceOf(page)->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(surfaceOf(page)->window()))
        return QString();
    surfaceOf(page)->setFocus(Qt::OtherFocusReason);
    page->exec(QStringLiteral("if(document.activeElement)document.activeElement.blur();"));
    if (!QTest::qWaitFor([page] { return focusPlace(page) == -1; }, fixture::kInputArrivesMs))
        return QString();
    int last = -1;
    bool left = false;
    for (int press = 0; press < 80; ++press) {
        const QWidget *before = QApplication::focusWidget();
        QWidget *target = keyTarget(page);
        // (The Tab's key-up comes before Shift's: once the page has seen
        // one, it has handled the Tab.)
        countAnyEvents(page, QStringLiteral("keyup"));
        if (!fixture::inputOnce(
                page, "__anyEvents",
                [&] {
                    QTest::keyClick(target, back ? Qt::Key_Backtab : Qt::Key_Tab,
                                    back ? Qt::ShiftModifier : Qt::NoModifier);
                },
                [&] { return QApplication::focusWidget() != before; }))
            return QString();
        // Focus brought from another widget into the page lands on a
        // control of the page a moment later.
        if (target != surfaceOf(page) && QApplication::focusWidget() == surfaceOf(page))
            (void)QTest::qWaitFor([&] { return focusPlace(page).value_or(-1) >= 0; }, fixture::kInputArrivesMs);
        const std::optional<int> now = focusPlaceAnswered(page);
        if (!now)
            return QString();
        if (*now < 0) {
            left = left || last >= 0;
            continue;
        }
        if (last >= 0 && (left || (back ? *now > last : *now < last)))
            return pageFocus(page);
        last = *now;
    }
    return QString();
}

// Puts every page dialog away as it comes up, and counts them.
struct Dialogs
{
    int opened = 0;
    QTimer poll;
    Dialogs()
    {
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialog && dialog->isVisible()) {
                ++opened;
                dialog->reject();
            }
        });
        poll.start();
    }
};

// Puts the Tags dialog away each time it comes up, and counts it.
struct TagsDialogs
{
    int opened = 0;
    QTimer poll;
    TagsDialogs()
    {
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialog && dialog->objectName() == QLatin1String("tags") && dialog->isVisible()) {
                ++opened;
                dialog->reject();
            }
        });
        poll.start();
    }
};

int marked()
{
    return World::count("SELECT count(*) FROM Session_ques WHERE Mark = -1");
}

} // namespace

class tst_Presses : public QObject
{
    Q_OBJECT

    World world;

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    // A long question scrolled so that the Tags button's top sits under the
    // question bar: the press where it shows opens the tags.
    void tagsPartlyUnderTheBar_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("mouse") << int(Press::Mouse);
        QTest::newRow("Enter") << int(Press::Enter);
        QTest::newRow("Space") << int(Press::Space);
    }
    void tagsPartlyUnderTheBar()
    {
        QFETCH(int, how);
        auto w = world.start();
        w->resize(900, 420);
        gclsOptions().learnnow = 1;
        testscreen *test = openOn(w.get(), {1001, 1002});
        QVERIFY(test);
        w->m_learnnow_Click();
        QVERIFY(test->wb1->exists(QStringLiteral("explanation-title")));
        TagsDialogs tags;
        QVERIFY(pressUnderTheBar(test->wb1, QStringLiteral("[func=btntags]"), 6, Press(how),
                                 [&tags] { return tags.opened > 0; }));
        QCOMPARE(tags.opened, 1);
    }

    // In the quiz an answer whose top few pixels sit under the bar, clicked
    // where it shows: ticked, stored and judged at once.
    void quizAnswerPartlyUnderTheBar()
    {
        auto w = world.start();
        w->resize(900, 360);
        testscreen *test = openOn(w.get(), {1055, 1056}, -3, 10, 120, 1, -1);
        QVERIFY(test && test->quiztimer->isActive());
        QVERIFY(pressUnderTheBar(test->wb1, QStringLiteral("#answers li:nth-child(1)"), 3, Press::Mouse,
                                 [] { return gclsSession().QuesReview; }));
        QCOMPARE(gclsSession().qid, 1055);
        QTRY_COMPARE(World::count("SELECT count(*) FROM Session_Answer WHERE user_ans = '1'"), 1);
        QVERIFY(test->wb1->exists(QStringLiteral("qresult")));
    }

    // Tab (Shift+Tab) goes round the end (the start) of the question page
    // onto its first (last) control; Space or Enter there gives its command,
    // on every question.
    void keysAfterTabGoesRound_data()
    {
        QTest::addColumn<bool>("back");
        QTest::addColumn<int>("key");
        QTest::newRow("Tab, Space on Mark for review") << false << int(Qt::Key_Space);
        QTest::newRow("Shift+Tab, Space on the last button") << true << int(Qt::Key_Space);
        QTest::newRow("Shift+Tab, Enter on the last button") << true << int(Qt::Key_Return);
    }
    void keysAfterTabGoesRound()
    {
        QFETCH(bool, back);
        QFETCH(int, key);
        auto w = world.start();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const QList<qint32> questions = {1001, 1002, 1003, 1004};
        testscreen *test = openOn(w.get(), questions);
        QVERIFY(test);
        Dialogs dialogs;
        int commands = 0;
        QObject::connect(test->wb1, &wb::Click, test,
                         [&commands](const QString &command) { commands += command.isEmpty() ? 0 : 1; });
        for (int i = 0; i < questions.size(); ++i) {
            QCOMPARE(test->wb1->title(), QStringLiteral("Question %1 of 4").arg(i + 1));
            const QString reached = tabRound(test->wb1, back);
            if (back) {
                QCOMPARE(reached, QStringLiteral("BUTTON"));
                QTest::keyClick(surfaceOf(test->wb1), Qt::Key(key));
                QTRY_COMPARE(commands, i + 1);
            } else {
                QCOMPARE(reached, QStringLiteral("bookmark"));
                QTest::keyClick(surfaceOf(test->wb1), Qt::Key(key));
                QTRY_COMPARE(marked(), i + 1);
                QTRY_VERIFY(test->wb1->checked(QStringLiteral("bookmark")));
            }
            if (i + 1 < questions.size())
                w->m_next_Click();
        }
        if (back)
            return;
        // The item review shows every one of them marked.
        w->m_itemreview_Click();
        QTRY_COMPARE(test->wb1->title(), QStringLiteral("Item review"));
        QCOMPARE(test->wb1->eval(QStringLiteral("document.querySelectorAll('tr[data-marked=\"1\"]').length")).toInt(), 4);
    }

    // A share service chosen and un-chosen by the user's presses: each press
    // turns what the program itself set on it.
    void shareServiceChosenAndUnchosen_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("mouse") << int(Press::Mouse);
        QTest::newRow("Enter") << int(Press::Enter);
        QTest::newRow("Space") << int(Press::Space);
    }
    void shareServiceChosenAndUnchosen()
    {
        QFETCH(int, how);
        auto w = world.start();
        gclsOptions().socialservices = QStringLiteral("facebook,email");
        QPointer<Social> d = new Social(w.get());
        d->Form_Load();
        QTRY_COMPARE(d->wb1->className(QStringLiteral("print")), QStringLiteral("sociallist"));
        const auto press = [&](const QString &id) {
            const QString selector = u'#' + id;
            if (Press(how) == Press::Mouse)
                return fixture::clickOn(d->wb1, selector);
            return fixture::keyOn(d->wb1, selector, Press(how) == Press::Enter ? Qt::Key_Return : Qt::Key_Space);
        };
        QVERIFY(press(QStringLiteral("print")));
        QTRY_COMPARE(d->wb1->className(QStringLiteral("print")), QStringLiteral("sociallist1"));
        QCOMPARE(d->selectedServices, QStringLiteral("facebook,email,print"));
        QVERIFY(press(QStringLiteral("print")));
        QTRY_COMPARE(d->wb1->className(QStringLiteral("print")), QStringLiteral("sociallist"));
        QCOMPARE(d->selectedServices, QStringLiteral("facebook,email"));
        QVERIFY(press(QStringLiteral("email")));
        QTRY_COMPARE(d->wb1->className(QStringLiteral("email")), QStringLiteral("sociallist"));
        QCOMPARE(d->selectedServices, QStringLiteral("facebook"));
        delete d.data();
    }

    // A star rates the question its page was built for, with its own value,
    // whatever the page's variables say.
    void starRatesTheQuestionShown_data()
    {
        QTest::addColumn<int>("star");
        QTest::newRow("1") << 1;
        QTest::newRow("3") << 3;
        QTest::newRow("5") << 5;
    }
    void starRatesTheQuestionShown()
    {
        QFETCH(int, star);
        auto w = world.start();
        testscreen *test = openOn(w.get(), {1001, 1002});
        QVERIFY(test);
        QVERIFY(test->wb1->exists(PageRef::selector(QStringLiteral(".stars [func=vote]"))));
        test->wb1->exec(QStringLiteral("ratingItemId='1002';ratingIndexId='snt';myRating='4';"));
        QVERIFY(fixture::clickOn(test->wb1, QStringLiteral(".stars [data-rating='%1']").arg(star)));
        QTRY_COMPARE(gclsVoting().getMyVote(QStringLiteral("1001"), QStringLiteral("qus")), qint16(star));
        QCOMPARE(gclsVoting().getMyVote(QStringLiteral("1002"), QStringLiteral("snt")), qint16(0));
        QCOMPARE(gclsVoting().getMyVote(QStringLiteral("1002"), QStringLiteral("qus")), qint16(0));
    }
};

QM_TESTING_MAIN(tst_Presses)
#include "tst_presses_gui.moc"
