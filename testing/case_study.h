#pragma once
// The case-study and exhibit viewer: a modeless window beside the test
// window that shows the case study of the current question, one tab per
// marked part and, inside a tab, one option button per sub-section, and the
// question's exhibit picture on a tab of its own (alone, without tabs, when
// the question has no case study). Its content is read once, when it loads.

#include "sessions/casestudyview.h"

#include <QList>
#include <QString>
#include <QWidget>

class QFrame;
class QRadioButton;
class QTabBar;
class main_mdi;
class wb;

class Case_study : public QWidget
{
    Q_OBJECT
public:
    explicit Case_study(main_mdi *owner);
    ~Case_study() override;

    QTabBar *TabStrip1 = nullptr;
    QFrame *Frame1 = nullptr;
    // op[0] "All" shows the whole tab, op[1].. one sub-section each.
    QList<QRadioButton *> op;
    wb *wb1 = nullptr;

    // Builds the views of the current question, restores the window's place
    // and shows it.
    void Form_Load();
    // Shows the selected tab with its sub-section buttons.
    void TabStrip1_Click();
    void op_Click(int index);

    const CaseStudyView &view() const { return m_view; }
    // The text of each option button of the selected tab (0: the whole tab).
    const QStringList &optionContent() const { return m_optionContent; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void loadCaseStudy();
    void addOption(const CaseStudyPart &part);
    void render(const QString &text);
    void layoutControls();

    main_mdi *m_owner;
    CaseStudyView m_view;
    QStringList m_optionContent;
    int m_optionRows = 1;
    bool m_placementSaved = false;
};
