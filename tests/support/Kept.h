// Strands, their masses and the app's channel buffers are never freed: the
// program holds them until it ends. Tests that make them drop their pointers
// instead, so each hands what it makes to keep(), which holds it reachable;
// the leak checker of a sanitizer build then speaks only of real losses.
#pragma once

#include <vector>

template <class T>
T* keep(T* object) {
    // Never destroyed: destructors run at exit before the leak check does.
    static std::vector<T*>* kept = new std::vector<T*>();
    kept->push_back(object);
    return object;
}
