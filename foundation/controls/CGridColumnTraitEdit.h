#pragma once
// A text column edited in place with a one-line edit field.
#include "CGridColumnTraitText.h"

class CGridColumnTraitEdit : public CGridColumnTraitText {
public:
    GridEditorKind EditorKind() const override { return GridEditorKind::Text; }
};
