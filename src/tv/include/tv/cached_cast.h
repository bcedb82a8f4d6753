#pragma once

// dynamic_cast with its answer kept per dynamic type of the object. Reading a desktop
// casts every object it reads (six views a window, thousands of windows), and a
// dynamic_cast walks the type's bases comparing type names each time; the objects are of a
// few types only, so the answer for a type, once found, is reused. One thread only, as
// the whole framework.

#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace tv {

namespace cached_cast_detail {

struct Answer {
    const std::type_info* Type;
    bool Fits;
    std::ptrdiff_t Offset;  // from the object to its T part
};

// One list per pair of types. A member of a class template rather than a local static, so
// that a cast does not test a guard for it each time.
template <class T, class From>
struct Answers {
    static inline std::vector<Answer> List;
};

}  // namespace cached_cast_detail

template <class T, class From>
T* CachedCast(From* object) {
    if (object == nullptr) return nullptr;
    std::vector<cached_cast_detail::Answer>& answers =
        cached_cast_detail::Answers<std::remove_cv_t<T>, std::remove_cv_t<From>>::List;
    const std::type_info* type = &typeid(*object);
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    for (const cached_cast_detail::Answer& answer : answers) {
        if (answer.Type != type) continue;
        if (!answer.Fits) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<Byte*>(object) + answer.Offset);
    }
    T* cast = dynamic_cast<T*>(object);
    const std::ptrdiff_t offset = cast == nullptr ? 0 : reinterpret_cast<Byte*>(cast) - reinterpret_cast<Byte*>(object);
    answers.push_back({type, cast != nullptr, offset});
    return cast;
}

}  // namespace tv
