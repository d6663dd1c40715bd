/*
 * Checks platform::messageBox in two ways: with a handler put in its place, and with a real
 * QMessageBox answered by a simulated user. For a real box, actOnBox starts a timer before the
 * blocking call; the timer fires inside the box's own event loop, records the box in a Seen and
 * then clicks or presses a key, which lets the call return. The test then compares the result and
 * the record. The handler is shared by the whole process, so cleanup clears it after each test.
 */
#include "core/clsmessage.h"
#include "platform/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// What the user does once the box is up.
enum class Action { ClickYes, ClickNo, ClickOk, PressEnter, PressEscape };

// Filled by actOnBox just before it answers the box. If shown is still false afterwards, no box
// was found and the other fields hold only their defaults.
struct Seen
{
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

// Standard buttons get fixed names because their own text can vary with translation and platform
// and may contain a mnemonic "&".
QString label(QMessageBox *box, QAbstractButton *b)
{
    switch (box->standardButton(b)) {
    case QMessageBox::Yes: return QStringLiteral("Yes");
    case QMessageBox::No: return QStringLiteral("No");
    case QMessageBox::Ok: return QStringLiteral("OK");
    case QMessageBox::Cancel: return QStringLiteral("Cancel");
    default: return b->text();
    }
}

// Polls for the modal box, notes what it shows and acts on it. Gives up
// after a few seconds so a missing box cannot hang the test.
void actOnBox(Action action, Seen *seen)
{
    auto *timer = new QTimer;
    // The lambda captures by value and cannot change its copies, so the count lives behind a
    // shared pointer.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            // At 10 ms a poll, the 201st without a box stops the timer, after about two seconds.
            if (++*tries > 200) {
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        // Stopped before acting, so that no further tick can record or answer a second time.
        timer->stop();
        timer->deleteLater();
        seen->shown = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        for (QAbstractButton *b : box->buttons())
            seen->buttons << label(box, b);
        // The order of buttons differs between platform styles, so the expected lists are in
        // sorted order too: "No" before "Yes".
        seen->buttons.sort();
        if (box->defaultButton())
            seen->defaultButton = label(box, box->defaultButton());
        // Everything has been read by now, because the answer closes the box. A click needs a
        // button the box really has: button() gives null for one that is absent.
        switch (action) {
        case Action::ClickYes: box->button(QMessageBox::Yes)->click(); break;
        case Action::ClickNo: box->button(QMessageBox::No)->click(); break;
        case Action::ClickOk: box->button(QMessageBox::Ok)->click(); break;
        case Action::PressEnter: QTest::keyClick(box, Qt::Key_Return); break;
        case Action::PressEscape: QTest::keyClick(box, Qt::Key_Escape); break;
        }
    });
    timer->start(10);
}

} // namespace

// Lets QTest carry an Action in a data column; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Action)

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Quizmill")); }
    // The handler in handlerSeam holds references to locals of that function, so it must be gone
    // before another test shows a message. An empty handler brings the real box back.
    void cleanup() { platform::setMessageBoxHandler({}); }

    void handlerSeam()
    {
        QString text, title;
        // Starts at -1 so that the 0 checked later must have come from the handler.
        int style = -1, calls = 0;
        platform::setMessageBoxHandler([&](const QString &t, int s, const QString &ti) {
            ++calls;
            text = t;
            style = s;
            title = ti;
            return int(platform::IDNO);
        });
        QCOMPARE(platform::messageBox(QStringLiteral("Sure?"), 292, QStringLiteral("Exit")),
                 int(platform::IDNO));
        QCOMPARE(calls, 1);
        QCOMPARE(text, QStringLiteral("Sure?"));
        QCOMPARE(style, 292);
        QCOMPARE(title, QStringLiteral("Exit"));
        // The title is handed on as given; an empty one stays empty.
        platform::messageBox(QStringLiteral("x"));
        QCOMPARE(style, 0);
        QCOMPARE(title, QString());
    }

    void defaultTitle() { QCOMPARE(platform::defaultMessageTitle(), QStringLiteral("Quizmill")); }

    void realBox_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<int>("result");

        // The rows for 292 and 36 show the same buttons and icon; the 256 between them moves the
        // default from Yes to No. Results are 6 for Yes, 7 for No and 1 for OK.
        const QStringList yesNo{"No", "Yes"};
        QTest::newRow("292 Enter takes No") << 292 << "" << Action::PressEnter << yesNo << "No"
                                            << int(QMessageBox::Question) << "Quizmill" << 7;
        QTest::newRow("292 Yes clicked") << 292 << "Exit" << Action::ClickYes << yesNo << "No"
                                         << int(QMessageBox::Question) << "Exit" << 6;
        QTest::newRow("36 Enter takes Yes") << 36 << "" << Action::PressEnter << yesNo << "Yes"
                                            << int(QMessageBox::Question) << "Quizmill" << 6;
        // Yes is the default here, so a result of 7 shows that Escape does not take the default
        // button.
        QTest::newRow("36 Escape is No") << 36 << "" << Action::PressEscape << yesNo << "Yes"
                                         << int(QMessageBox::Question) << "Quizmill" << 7;
        QTest::newRow("36 No clicked") << 36 << "" << Action::ClickNo << yesNo << "Yes"
                                       << int(QMessageBox::Question) << "Quizmill" << 7;
        QTest::newRow("64 OK") << 64 << "Info" << Action::ClickOk << QStringList{"OK"} << ""
                               << int(QMessageBox::Information) << "Info" << 1;
        QTest::newRow("16 Enter") << 16 << "Warning" << Action::PressEnter << QStringList{"OK"} << ""
                                  << int(QMessageBox::Critical) << "Warning" << 1;
        QTest::newRow("0 OK, no icon") << 0 << "" << Action::ClickOk << QStringList{"OK"} << ""
                                       << int(QMessageBox::NoIcon) << "Quizmill" << 1;
    }
    void realBox()
    {
        QFETCH(int, style);
        QFETCH(QString, title);
        QFETCH(Action, action);
        QFETCH(QStringList, buttons);
        QFETCH(QString, defaultButton);
        QFETCH(int, icon);
        QFETCH(QString, shownTitle);
        QFETCH(int, result);
        Seen seen;
        actOnBox(action, &seen);
        const int r = platform::messageBox(QStringLiteral("The text"), style, title);
        QVERIFY(seen.shown);
        QCOMPARE(r, result);
        QCOMPARE(seen.text, QStringLiteral("The text"));
        QCOMPARE(seen.title, shownTitle);
        QCOMPARE(seen.buttons, buttons);
        // An empty column means the default is not checked, as in the rows with OK alone.
        if (!defaultButton.isEmpty())
            QCOMPARE(seen.defaultButton, defaultButton);
        QCOMPARE(int(seen.icon), icon);
    }

    void catalogueMessageOnRealBox()
    {
        // The exit question: Yes/No, No the default, so Enter answers No.
        Seen seen;
        actOnBox(Action::PressEnter, &seen);
        // The empty title reaches the box as the application's name, checked below.
        QCOMPARE(int(gclsMessage().showMessage(1007, QString())), int(platform::IDNO));
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, gclsMessage().msg(1007));
        QCOMPARE(seen.defaultButton, QStringLiteral("No"));
        QCOMPARE(seen.title, QStringLiteral("Quizmill"));
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
