// Chapter management: new, rename, delete, merge and copy of chapters.
#include "contents/frmcontents.h"

// filled by the chapter management
void frmContents::cmdNew_Action() {}
// filled by the chapter management
void frmContents::cmdSave_Action() {}
// filled by the chapter management
void frmContents::cmdDelete_Action() {}
// filled by the chapter management
void frmContents::cmdRename_Action() {}
// filled by the chapter management
void frmContents::cmdInput_Action() {}
// filled by the chapter management
void frmContents::cmdMerge_Action() {}
// filled by the chapter management
void frmContents::cmdCopy_Action() {}
// filled by the chapter management
void frmContents::cmdCancel_Action() {}
// filled by the chapter management
void frmContents::LoadList() {}
// filled by the chapter management
void frmContents::CheckList() {}
// filled by the chapter management
void frmContents::CallCopy() {}
// filled by the chapter management
void frmContents::CallMessage() {}
