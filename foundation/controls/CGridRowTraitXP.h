#pragma once
// Row colours that also reach the cells' images (the list draws images over the row colour).
#include "CGridRowTraitText.h"

class CGridRowTraitXP : public CGridRowTraitText {};
