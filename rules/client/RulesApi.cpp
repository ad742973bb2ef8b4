/*
 * Binds the rules library at run time: opens the file with LoadLibraryA on Windows or dlopen
 * elsewhere, resolves each export by name into a local RulesApi, and copies it to the caller's
 * struct only when all seven resolved. The caller's struct is cleared first, so every failure
 * leaves it all-null. A library that binds fully is never closed; one lacking an export is closed
 * before returning.
 */
#include "rules/client/RulesApi.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace orv::rules {
namespace {

#if defined(_WIN32)
using Handle = HMODULE;

Handle Open(const char* fileName) { return LoadLibraryA(fileName); }

void Close(Handle handle) { FreeLibrary(handle); }

// The code of the failed load, read right after it.
std::string OpenFailure() { return "error " + std::to_string(GetLastError()); }

void* Symbol(Handle handle, const char* name) {
    // Through a generic function type, which GCC accepts without a cast warning.
    return reinterpret_cast<void*>(reinterpret_cast<void (*)()>(GetProcAddress(handle, name)));
}
#else
using Handle = void*;

// RTLD_NOW resolves all of the library's undefined symbols at load, so a missing dependency fails
// here rather than at the first call; RTLD_LOCAL keeps its symbols out of other libraries' later
// lookups.
Handle Open(const char* fileName) { return dlopen(fileName, RTLD_NOW | RTLD_LOCAL); }

void Close(Handle handle) { dlclose(handle); }

std::string OpenFailure() {
    // dlerror can be null when no failure is recorded.
    const char* reason = dlerror();
    return reason != nullptr ? reason : "unknown reason";
}

void* Symbol(Handle handle, const char* name) { return dlsym(handle, name); }
#endif

// Stores the address, null when absent, and records which name failed for the error text.
template <class Fn>
bool Lookup(Handle handle, const char* name, Fn& slot, const char*& missing) {
    slot = reinterpret_cast<Fn>(Symbol(handle, name));
    if (slot == nullptr) {
        missing = name;
    }
    return slot != nullptr;
}

}  // namespace

bool LoadRulesLibrary(const char* fileName, RulesApi& api, std::string* error) {
    api = RulesApi{};
    if (fileName == nullptr) {
        if (error != nullptr) {
            *error = "no library file given";
        }
        return false;
    }
    Handle handle = Open(fileName);
    if (handle == nullptr) {
        if (error != nullptr) {
            *error = std::string("cannot load ") + fileName + ": " + OpenFailure();
        }
        return false;
    }

    // In the editor's start-up order; the first missing export ends the binding.
    RulesApi bound;
    const char* missing = nullptr;
    // The && chain short-circuits, so missing names the first absent export and later ones are not
    // looked up.
    const bool complete = Lookup(handle, "ObjektLebenMax", bound.ObjektLebenMax, missing) &&
                          Lookup(handle, "BaumLebenMax", bound.BaumLebenMax, missing) &&
                          Lookup(handle, "BaumLebenZeitMax", bound.BaumLebenZeitMax, missing) &&
                          Lookup(handle, "ReturnMeshID", bound.ReturnMeshID, missing) &&
                          Lookup(handle, "GetUrPosition", bound.GetUrPosition, missing) &&
                          Lookup(handle, "TerrainTile", bound.TerrainTile, missing) &&
                          Lookup(handle, "TasteZuText", bound.TasteZuText, missing);

    if (!complete) {
        // Not our library after all: nothing of it is kept.
        Close(handle);
        if (error != nullptr) {
            *error = std::string(fileName) + " lacks the function " + missing;
        }
        return false;
    }
    api = bound;
    return true;
}

}  // namespace orv::rules
