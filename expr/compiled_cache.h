// The compiled forms of the texts evaluated lately, found by their characters (never by their
// address alone: a buffer may hold another text by the next call).
#pragma once

#include "expr/compiled_expression.h"

// The compiled form of the text, made at its second evaluation, so that a text evaluated once
// costs no translation. nullptr while the text is new, when it has no compiled form, or while
// the cache is in use (below) and the text is not in it.
const CompiledExpression* compiledFormOf(const char* text);

// How many texts the cache has compiled in this process (for the tests).
int compiledFormsMade();

// While one exists the cache adds and drops nothing, so the form being run stays valid when a
// message box's nested message loop evaluates other texts.
extern int compiledFormsInUse;

class CompiledFormsInUse {
public:
    CompiledFormsInUse() { ++compiledFormsInUse; }
    ~CompiledFormsInUse() { --compiledFormsInUse; }
    CompiledFormsInUse(const CompiledFormsInUse&) = delete;
    CompiledFormsInUse& operator=(const CompiledFormsInUse&) = delete;
};
