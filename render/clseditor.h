#pragma once
// The editor-mode flag and the document scripts written in front of every
// generated page. In editor mode the pages get no scripts.

#include <QString>

class clsEditor
{
public:
    bool CheckEditor = false;
    bool IsEditor = false;
    QString EditorString;
    QString Name;
    QString EditUsing;

    // With 1 reads editor mode from the settings; any other value turns it off.
    void GetEditor(qint16 che);
    // The document scripts; empty in editor mode.
    QString Script() const;
};

clsEditor &gclsEditor();
void resetGclsEditor();
