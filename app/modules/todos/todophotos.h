#pragma once

#include "models/tarnleyphoto.h"

#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <cstdint>
#include <optional>

namespace kv::todos {

/** A to-do holds at most this many photos; the limit is checked when one is added. */
inline constexpr int toDoPhotoLimit = 10;
/** A picked photo is scaled down to fit a square of this side before it is kept and sent. */
inline constexpr int toDoPhotoMaximumSide = 1024;

/** The pictures of `folder` a photo may be picked from (JPEG and PNG), by name; file addresses. */
[[nodiscard]] QStringList toDoPhotoChoices(const QString &folder);

/**
 * Prepares a picked picture as the to-do keeps it: turned upright, scaled to fit 1024 × 1024 when larger,
 * written as JPEG (quality 60) under a new name into `folder`, with its capture moment from the
 * picture's own data (0 when it names none). None when the picture cannot be read or written. Blocking:
 * run it on a worker.
 */
[[nodiscard]] std::optional<older::TarnleyPhotoDTO> prepareToDoPhoto(const QString &source, const QString &folder);

/** A capture time as the picture's data writes it ("2024:05:01 10:20:30", device time); 0 when unreadable. */
[[nodiscard]] std::uint64_t toDoPhotoTimestamp(const QString &exifDateTime, const QTimeZone &deviceZone);

/** A photo held on the server, shown only from a web address (http or https, with a host); empty otherwise. */
[[nodiscard]] QString toDoWebPhotoSource(const std::optional<QString> &address);

/** A picked photo's file, shown only when it lies in the to-do photo folder. */
[[nodiscard]] QString toDoLocalPhotoSource(const std::optional<QString> &fileURL, const QString &folder);

} // namespace kv::todos
