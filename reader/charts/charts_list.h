#pragma once
// Singly linked lists with a cursor, their nodes on the program's heap.
// Items are copied in and out by value; a copied sub-list header still
// refers to the same nodes.

#include "reader/charts/short_text.h"

struct ListNode;

struct CursorList {
    ListNode* head = nullptr;
    ListNode* current = nullptr;  // empty: the cursor stands past the last node
};

struct ChartsItem {
    ShortText text;
    CursorList sub;
};

struct ListNode {
    ChartsItem item;
    ListNode* next;
};

// Forgets the nodes without freeing them.
void InitList(CursorList& list);
void RewindList(CursorList& list);
bool AtListEnd(const CursorList& list);
void AdvanceList(CursorList& list);
// At the end, the target is left as it was.
void GetListItem(const CursorList& list, ChartsItem& item);
void SetListItem(CursorList& list, const ChartsItem& item);
// Links a copy in just before the cursor (at the end when the cursor is
// past it) and puts the cursor on it.
void InsertListItem(CursorList& list, const ChartsItem& item);

// Rewinds, then steps count times.
void StepList(CursorList& list, int count);
int CountList(CursorList list);
// Inserts after the last node.
void AppendListItem(CursorList& list, const ChartsItem& item);
// Frees every node and, first, the nodes of every node's sub-list; the
// list is empty afterwards.
void FreeList(CursorList& list);
