#pragma once
// The program on the demo package for the community tests: the study
// windows' world with the real web posts in place of its recorder, the
// loopback site as the program's web site (its discussion page keeps the
// entries it takes, as a site does), and the connection state that the
// test sets.

#include "community/webposts.h"
#include "shell/mdichild.h"
#include "testing/testscreen.h"
#include "testing/testwindows.h"
#include "tests/common/sitefixture.h"
#include "tests/study/studywindows.h"

namespace community_world {

using namespace study_windows;

inline PageElement button()
{
    PageElement e;
    e.valid = true;
    e.tagName = QStringLiteral("BUTTON");
    return e;
}

class CommunityWorld
{
public:
    World world;
    std::unique_ptr<fixture::Site> site;
    bool connected = true;
    // An entry the site's discussion page took.
    struct SiteEntry
    {
        QString item; // "type/id"
        QString name;
        QString comment;
    };
    QList<SiteEntry> entries;

    bool prepare() { return world.prepare(); }

    bool setUp()
    {
        site = std::make_unique<fixture::Site>();
        if (!site->isValid())
            return false;
        qputenv("QUIZMILL_SITE_URL", site->server.siteUrl().toString().toUtf8());
        entries.clear();
        site->server.setHandler(QStringLiteral("/rating/parlwise.php"),
                                [this](const SiteServer::Request &r) { return discussionPage(r); });
        world.setUp();
        registerCommunityPosts(std::make_unique<WebPosts>());
        connected = true;
        platform::setConnectionStateHandler([this](qint16 &flags) {
            flags = connected ? platform::ConnectionLan : platform::ConnectionOffline;
            return connected;
        });
        return true;
    }

    void tearDown()
    {
        platform::setConnectionStateHandler(nullptr);
        WebPosts::timeoutMs() = 20000;
        world.tearDown();
        site.reset();
        qunsetenv("QUIZMILL_SITE_URL");
    }

    // The main window on the demo package, the loopback site in force.
    std::unique_ptr<main_mdi> start()
    {
        auto w = world.start();
        siteURL() = site->server.siteUrl().toString();
        return w;
    }

    int posted(const QString &path) const { return site->server.count(path); }

    // The site's discussion page: takes an entry, and answers with the
    // item's entries, each "<p>comment</p>".
    SiteServer::Resource discussionPage(const SiteServer::Request &r)
    {
        const QUrlQuery form = r.form();
        auto field = [&form](const char *name) { return form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded); };
        const QString item = field("itemType") + u'/' + field("itemID");
        if (field("act") == QLatin1String("save"))
            entries.append({item, field("name"), field("comment")});
        QString body;
        for (const SiteEntry &entry : std::as_const(entries)) {
            if (entry.item == item)
                body += QStringLiteral("<p>%1</p>").arg(entry.comment.toHtmlEscaped());
        }
        SiteServer::Resource page;
        page.body = SiteServer::discussionPage(field("itemType"), field("itemID"), body);
        return page;
    }
};

// The test window on the first question of a finished test of two, in
// review (the discussion box in its page); null when it does not come.
// walked: both questions were shown before the test ended.
inline wb *questionInReview(main_mdi *w, bool walked = false)
{
    QList<qint32> ids = {1001, 1002, 0};
    if (!gclsPaper().allowDiscussion
        || gclsSession().createtestnew(0, gclsPaper().paperID, 90, 700, ids, 1, nullptr, 0, 0, 0, 0, 0) == 0)
        return nullptr;
    testscreen *test = openTestWindow(w);
    if (!test)
        return nullptr;
    if (walked) {
        w->m_next_Click();
        if (gclsSession().qid != 1002)
            return nullptr;
    }
    test->result_b_Click();
    if (!resultWindow(w))
        return nullptr;
    w->m_result_Click();
    if (!walked)
        return test->wb1;
    w->m_first_Click();
    return gclsSession().qid == 1001 && gclsSession().isQuesInReview() ? test->wb1 : nullptr;
}

// The page of the notes window, when it is open.
inline wb *notesPage(main_mdi *w)
{
    auto *notes = qobject_cast<MdiChild *>(w->forms().find(QStringLiteral("studynotes")));
    return notes ? notes->wb1 : nullptr;
}

} // namespace community_world
