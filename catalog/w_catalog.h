#pragma once
// The package catalogue screen: the catalogue page in the window's browser
// control, browsed by category and searched; an installed package opens in
// place of the current one, one that is not installed downloads. The
// catalogue, the selected category and the search text belong to the run,
// so the window reopens where it was left.

#include "catalog/clsdrillpackcatalog.h"
#include "shell/keptbrowser.h"

class w_catalog : public KeptBrowserChild
{
    Q_OBJECT
public:
    explicit w_catalog(main_mdi *owner);

    static w_catalog *of(main_mdi *owner);

    // Reads the installed packages again; the page is not rebuilt.
    void refreash_catalog();
    // Builds the page of the selection and shows it.
    void loadpage();
    void ok_Click();
    void callActionSearch();
    void callActionCategory(const QString &code);

    void Form_Load();
    void Form_Activate() override;

    // The run's catalogue and selection.
    static clsDrillpackCatalog &catalog();
    static QString &selectedCategory();
    static QString &searchText();
    static void resetState();

    // The installed package of that code as the page asked for it (a code
    // of the installed list, never a path): the file of its folder when the
    // folders know it, else the code. Empty when it is not installed.
    static QString installedTarget(const QString &code);

    int pagesBuilt() const { return m_pagesBuilt; }

protected:
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;
    void wb1_DocumentComplete(const QString &url) override;
    // Enter in the search box searches.
    bool localKey(qint32 keycode, const PageElement &srcObj) override;

private:
    int m_pagesBuilt = 0;
    bool m_building = false;
};
