// A small table of compiled forms with the least recently used one replaced, and a ring of the
// hashes of texts seen once.
#include "expr/compiled_cache.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr int formSlots = 32;      // more texts than a graph draws at once
constexpr int sightingSlots = 64;
constexpr std::size_t longestCompiledText = 64 * 1024;  // longer texts: read by the interpreter

struct Form {
    std::string text;
    std::uint64_t hash = 0;
    std::uint64_t lastUse = 0;
    bool compiled = false;  // false: the text has no compiled form
    CompiledExpression expression;
};

// Like the evaluator's other state, one for the program.
struct Cache {
    Form forms[formSlots];
    int used = 0;
    Form* latest = nullptr;
    std::uint64_t sightings[sightingSlots] = {};
    int nextSighting = 0;
    std::uint64_t clock = 0;
    int made = 0;
};

Cache cache;

}  // namespace

int compiledFormsInUse = 0;

namespace {

std::uint64_t hashOf(const char* text, std::size_t length) {
    std::uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
    for (std::size_t i = 0; i < length; ++i) h = (h ^ static_cast<unsigned char>(text[i])) * 0x100000001b3ULL;
    return h;
}

bool holds(const Form& form, const char* text, std::size_t length) {
    return form.text.size() == length && std::memcmp(form.text.data(), text, length) == 0;
}

const CompiledExpression* found(Form& form) {
    form.lastUse = ++cache.clock;
    cache.latest = &form;
    return form.compiled ? &form.expression : nullptr;
}

// True the second time a hash comes (or on a collision, which only compiles a text early).
bool seenBefore(std::uint64_t hash) {
    for (std::uint64_t seen : cache.sightings) {
        if (seen == hash) return true;
    }
    cache.sightings[cache.nextSighting] = hash;
    cache.nextSighting = (cache.nextSighting + 1) % sightingSlots;
    return false;
}

Form& freeSlot() {
    if (cache.used < formSlots) return cache.forms[cache.used++];
    Form* oldest = &cache.forms[0];
    for (Form& form : cache.forms) {
        if (form.lastUse < oldest->lastUse) oldest = &form;
    }
    return *oldest;
}

}  // namespace

const CompiledExpression* compiledFormOf(const char* text) {
    // The commonest call: the text of the call before.
    if (cache.latest != nullptr && std::strcmp(cache.latest->text.c_str(), text) == 0) return found(*cache.latest);
    const std::size_t length = std::strlen(text);
    if (length > longestCompiledText) return nullptr;
    const std::uint64_t hash = hashOf(text, length);
    for (int i = 0; i < cache.used; ++i) {
        Form& form = cache.forms[i];
        if (form.hash == hash && holds(form, text, length)) return found(form);
    }
    if (compiledFormsInUse > 0 || !seenBefore(hash)) return nullptr;
    Form& form = freeSlot();
    form.text.assign(text, length);
    form.hash = hash;
    form.compiled = compileExpression(form.text.c_str(), form.expression);
    if (!form.compiled) form.expression = CompiledExpression{};
    ++cache.made;
    return found(form);
}

int compiledFormsMade() { return cache.made; }
