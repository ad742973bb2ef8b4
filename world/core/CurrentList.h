#pragma once

#include <cstdint>
#include <iterator>
#include <list>
#include <utility>

namespace orv::world {

// An ordered list with a current element, the one list type of the world model. Elements
// never move in memory while they stay in a list (nor when spliced into another), so plain
// pointers to them stay valid; this is what keeps an object's tree reference valid.
//
// The current element is the one the editing algorithms act on: inserts go after it and
// make the new element current. "No current element" is the state of a fresh or cleared
// list; inserting then puts the element at the front.
template <class T>
class CurrentList {
public:
    using iterator = typename std::list<T>::iterator;
    using const_iterator = typename std::list<T>::const_iterator;

    CurrentList() = default;
    CurrentList(const CurrentList&) = delete;
    CurrentList& operator=(const CurrentList&) = delete;
    CurrentList(CurrentList&& other) noexcept { *this = std::move(other); }
    CurrentList& operator=(CurrentList&& other) noexcept {
        if (this != &other) {
            const bool hadCurrent = other.current_ != other.items_.end();
            iterator cur = other.current_;
            items_ = std::move(other.items_);  // std::list move keeps the nodes and iterators
            current_ = hadCurrent ? cur : items_.end();
            other.items_.clear();
            other.current_ = other.items_.end();
        }
        return *this;
    }

    bool empty() const { return items_.empty(); }
    int64_t size() const { return static_cast<int64_t>(items_.size()); }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    T& front() { return items_.front(); }
    T& back() { return items_.back(); }

    // The current element, or null when there is none.
    T* current() { return current_ == items_.end() ? nullptr : &*current_; }
    const T* current() const { return current_ == items_.end() ? nullptr : &*current_; }
    iterator currentIterator() { return current_; }
    void setCurrent(iterator it) { current_ = it; }
    // Makes the element at this address current; false (and no current) when it is not here.
    bool setCurrent(const T* element) {
        current_ = find(element);
        return current_ != items_.end();
    }
    void resetCurrent() { current_ = items_.end(); }

    // Inserts after the current element (at the front when there is none); the new element
    // becomes current.
    T& insertAfterCurrent(T value = T{}) {
        iterator pos = current_ == items_.end() ? items_.begin() : std::next(current_);
        current_ = items_.insert(pos, std::move(value));
        return *current_;
    }

    // Appends at the end; the new element becomes current.
    T& append(T value = T{}) {
        current_ = items_.insert(items_.end(), std::move(value));
        return *current_;
    }

    // Removes an element. When it was current, the previous element becomes current (none
    // when it was the first). Returns the iterator after the removed element.
    iterator erase(iterator it) {
        if (it == current_) {
            current_ = it == items_.begin() ? items_.end() : std::prev(it);
        }
        return items_.erase(it);
    }

    void clear() {
        items_.clear();
        current_ = items_.end();
    }

    // Moves an element of another list (or of this one) after this list's current element,
    // keeping its address; it becomes current here. The source list's current element moves
    // as erase() would move it.
    T& spliceAfterCurrent(CurrentList& from, iterator it) {
        if (it == from.current_) {
            from.current_ = it == from.items_.begin() ? from.items_.end() : std::prev(it);
        }
        iterator pos = current_ == items_.end() ? items_.begin() : std::next(current_);
        if (&from == this && pos == it) {
            current_ = it;
            return *it;
        }
        items_.splice(pos, from.items_, it);
        current_ = it;
        return *it;
    }

    // The element at this address, or end().
    iterator find(const T* element) {
        for (iterator it = items_.begin(); it != items_.end(); ++it) {
            if (&*it == element) return it;
        }
        return items_.end();
    }

    // Position counted from 0 of the element at this address, or -1.
    int64_t indexOf(const T* element) const {
        int64_t index = 0;
        for (const T& item : items_) {
            if (&item == element) return index;
            ++index;
        }
        return -1;
    }

    // The element at a position counted from 0, or null.
    T* at(int64_t index) {
        if (index < 0 || index >= size()) return nullptr;
        return &*std::next(items_.begin(), static_cast<std::ptrdiff_t>(index));
    }

private:
    std::list<T> items_;
    iterator current_ = items_.end();
};

}  // namespace orv::world
