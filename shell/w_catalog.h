#pragma once
// The package list: the packages installed beside the program and those the
// settings know, each with a command that opens it.

#include "core/utility.h"
#include "shell/mdichild.h"

#include <QList>

class w_catalog : public MdiChild
{
    Q_OBJECT
public:
    explicit w_catalog(main_mdi *owner);

    // One installed package as the list shows it.
    struct Entry {
        QString code;
        QString name;
        QString version;
        QString open; // what opendrillpack gets: a file path or a code
    };

    static QString templateName();
    // Reads the installed packages again; the page is not rebuilt.
    void refreash_catalog();
    QList<Entry> entries() const { return m_entries; }
    QString buildPage() const;
    void loadpage();
    void ok_Click();

    void Form_Load();
    void Form_Activate() override;

    // The settings list ([code, name] rows) and the folder list ([path, code,
    // name, version] rows) merged, one entry per code: settings first, then
    // the folders the settings do not name. A folder opens by its file.
    static QList<Entry> mergeInstalled(const QList<QStringList> &registered, const Table &folders);

protected:
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;

private:
    QList<Entry> m_entries;
};
