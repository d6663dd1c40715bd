#pragma once
// The pop-up of one study note with its exercise in place, as a note link
// of the study notes or of a question page opens it.

#include <QtGlobal>

class main_mdi;

// Shows the note modally in the study-note window; returns when it has
// closed.
void showNotePopup(main_mdi *owner, qint32 factId);
