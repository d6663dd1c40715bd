/*
 * Holds the one editor object that decides whether pages are built in editor mode. GetEditor reads
 * the setting and fills the flags and the version suffix; Script then answers from the flag alone,
 * so GetEditor must run first for the setting to count. Until then the mode is off and Script
 * returns the scripts.
 */
#include "render/clseditor.h"


#include "core/clsregistry.h"

#include <memory>

void clsEditor::GetEditor(qint16 che)
{
    // All state is cleared before the check, so a second call, or one with a value other than 1,
    // leaves nothing from an earlier read.
    CheckEditor = false;
    IsEditor = false;
    EditorString.clear();
    EditUsing.clear();
    Name.clear();
    if (che == 1) {
        CheckEditor = true;
        const QString text = gclsRegistry().GetRegSetting(QStringLiteral("Software"), QStringLiteral("Orvanta/editor"),
                                                          QStringLiteral("editmode"), QStringLiteral("0"),
                                                          HKEY_CURRENT_USER);
        // A text that is no truth value leaves editor mode off.
        IsEditor = clsRegistry::toBool(text).value_or(false);
    }
    if (IsEditor)
        EditorString = QStringLiteral(" For Editors");
}

QString clsEditor::Script() const
{
    if (IsEditor)
        return QString();
    // The texts are kept as they always were; the browser control makes
    // their effect real in the page (see render/resources/wbpagescript.cpp).
    return QStringLiteral("<script event=oncontextmenu for=document > window.event.returnValue=false;</script> ")
        + QStringLiteral("<script event=onselectstart for=document>   if((window.event.srcElement.type  != 'text') "
                         "&& (window.event.srcElement.type  != 'textarea')){event.returnValue=false;"
                         "document.selection.empty();}</script> ")
        + QStringLiteral("<script event='onkeydown' for=document>if(event.keyCode==116){event.keyCode=0;"
                         "return false;event.returnValue=false;}else{if((window.event.srcElement.type  != 'text') "
                         "&& (window.event.srcElement.type  != 'textarea')){if(window.event.ctrlKey || "
                         "window.event.shiftKey){event.returnValue=false;}}}</script> ");
}

namespace {
std::unique_ptr<clsEditor> &instance()
{
    static std::unique_ptr<clsEditor> p;
    return p;
}
} // namespace

clsEditor &gclsEditor()
{
    auto &p = instance();
    if (!p)
        p = std::make_unique<clsEditor>();
    return *p;
}

// References taken from gclsEditor() dangle after this. The next gclsEditor() call makes a new
// object with editor mode off until GetEditor(1) runs again.
void resetGclsEditor()
{
    instance().reset();
}
