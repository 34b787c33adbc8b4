#pragma once

#include <QString>

// The one shape in which the core reports how something went: a status from an enum
// class whose success value is named Ok, and a text for the message when it failed (the
// system's reason, or what was found). Results that carry more (the bytes read, where a
// reader stopped) derive from it and add their fields.
template <class Status>
struct Outcome
{
    Status status = Status::Ok;
    QString detail;
    bool ok() const { return status == Status::Ok; }
};
