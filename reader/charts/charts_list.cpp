/*
 * Keeps singly linked lists with one cursor that every read, write and insert goes through; nodes
 * live in the program's heap. Appending walks the cursor past the last node and inserts there,
 * leaving the cursor on the new node.
 */
#include "reader/charts/charts_list.h"

#include <new>

#include "machine/runtime/heap.h"

void InitList(CursorList& list) { list = CursorList{}; }
void RewindList(CursorList& list) { list.current = list.head; }
bool AtListEnd(const CursorList& list) { return list.current == nullptr; }

void AdvanceList(CursorList& list) {
    if (list.current) list.current = list.current->next;
}

void GetListItem(const CursorList& list, ChartsItem& item) {
    if (list.current) item = list.current->item;
}

void SetListItem(CursorList& list, const ChartsItem& item) {
    if (list.current) list.current->item = item;
}

void InsertListItem(CursorList& list, const ChartsItem& item) {
    // The copy is built with placement new in raw heap memory; its next is the cursor's node, null
    // when the cursor is past the end.
    ListNode* node = new (HeapAllocate(sizeof(ListNode))) ListNode{item, list.current};
    if (list.current == list.head) {
        list.head = node;
    } else {
        // Otherwise the node before the cursor is found by walking from the head; with the cursor
        // past the end this walk stops at the last node.
        ListNode* before = list.head;
        while (before->next != list.current) before = before->next;
        before->next = node;
    }
    list.current = node;
}

void StepList(CursorList& list, int count) {
    RewindList(list);
    for (int i = 0; i < count; ++i) AdvanceList(list);
}

// The list is taken by value, so counting moves only a copy's cursor and the caller's stays where
// it was.
int CountList(CursorList list) {
    int count = 0;
    for (RewindList(list); !AtListEnd(list); AdvanceList(list)) ++count;
    return count;
}

void AppendListItem(CursorList& list, const ChartsItem& item) {
    while (!AtListEnd(list)) AdvanceList(list);
    InsertListItem(list, item);
}

void FreeList(CursorList& list) {
    ListNode* node = list.head;
    while (node) {
        ListNode* next = node->next;
        // Each node's sub-list is freed first, recursively, before the node itself.
        FreeList(node->item.sub);
        HeapFree(node, sizeof(ListNode));
        node = next;
    }
    InitList(list);
}
