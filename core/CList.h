#pragma once

// Base of every item of a CList: the links to its neighbours. The list deletes its items as
// T, so the base needs no virtual destructor (a document holds a million lines, each a few
// words).
template <class T>
class CListItem {
public:
    CListItem() = default;
    CListItem(const CListItem&) = delete;
    CListItem& operator=(const CListItem&) = delete;
    ~CListItem() = default;

    T* next = nullptr;
    T* prev = nullptr;
};

// A doubly linked list that owns its items and deletes them.
template <class T>
class CList {
public:
    CList() = default;
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    virtual ~CList() { DeleteAll(); }

    // Deletes every item; the list is empty afterwards.
    void DeleteAll()
    {
        current = head;
        while (current) {
            T* following = current->next;
            delete current;
            current = following;
        }
        head = nullptr;
        tail = nullptr;
    }

    // Links item as the new tail.
    void Append(T* item)
    {
        item->prev = tail;
        item->next = nullptr;
        if (tail) {
            tail->next = item;
        } else {
            head = item;
        }
        tail = item;
    }

    // Links item directly after where, which is in the list.
    void InsertAfter(T* where, T* item)
    {
        item->prev = where;
        item->next = where->next;
        if (where->next) {
            where->next->prev = item;
        } else {
            tail = item;
        }
        where->next = item;
    }

    // Takes item out of the list without deleting it; the caller owns it afterwards.
    void Unlink(T* item)
    {
        if (item->prev) {
            item->prev->next = item->next;
        } else {
            head = item->next;
        }
        if (item->next) {
            item->next->prev = item->prev;
        } else {
            tail = item->prev;
        }
        if (current == item) {
            current = nullptr;
        }
        item->next = nullptr;
        item->prev = nullptr;
    }

    T* current = nullptr;  // cursor of DeleteAll
    T* head = nullptr;
    T* tail = nullptr;
};
