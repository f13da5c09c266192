#pragma once
// Common base of the SCL model's objects, so that one owning map can hold any of them.

class CSclObject {
public:
    CSclObject() = default;
    CSclObject(const CSclObject&) = default;
    CSclObject& operator=(const CSclObject&) = default;
    virtual ~CSclObject() = default;
};
