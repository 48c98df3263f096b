#pragma once
// The built-in English string table (generated from res/strings.txt), sorted by id.
struct VrStringTableEntry
{
    unsigned id;
    const char* utf8;
};

const VrStringTableEntry* VrStringTableBegin();
const VrStringTableEntry* VrStringTableEnd();
