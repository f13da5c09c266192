#pragma once
// What the rows of a grid list share: their colours (see CGridRowTraitText).
class CGridRowTrait {
public:
    virtual ~CGridRowTrait() = default;
};
