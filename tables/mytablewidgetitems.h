#pragma once

#include <QTableWidgetItem>

class CfgDocument;

// The item data role that carries a cell's raw configuration value. Giving an item a value
// under this role writes it into the current configuration record.
inline constexpr int CfgValueRole = 1000;

// A cell of the stream table: row = stream, column = field of the stream record.
class MyTableWidgetItemStream : public QTableWidgetItem
{
public:
    explicit MyTableWidgetItemStream(CfgDocument *document) : m_document(document) {}
    ~MyTableWidgetItemStream() override;

    void setData(int role, const QVariant &value) override;

private:
    CfgDocument *m_document;
};

// A cell of the patch table: row r, column c edits patch entry r * 10 + c.
class MyTableWidgetItemPatch : public QTableWidgetItem
{
public:
    explicit MyTableWidgetItemPatch(CfgDocument *document) : m_document(document) {}
    ~MyTableWidgetItemPatch() override;

    // Only CfgValueRole is taken; the cell's text, colour and tooltip follow from it.
    void setData(int role, const QVariant &value) override;

private:
    CfgDocument *m_document;
};
