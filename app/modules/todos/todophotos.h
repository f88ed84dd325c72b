#pragma once

#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <optional>

namespace kv::todos {

/** A to-do holds at most this many photos; the limit is checked when one is added. */
inline constexpr int toDoPhotoLimit = 10;
/** A picked photo is scaled down to fit a square of this side before it is kept and sent. */
inline constexpr int toDoPhotoMaximumSide = 1024;

/** JPEG quality of a kept photo, 0 to 100. */
inline constexpr int toDoPhotoJpegQuality = 60;

/** When a photo was taken, as the viewer writes it in the store's zone; empty for a photo that names none. */
[[nodiscard]] QString toDoPhotoTimeText(std::uint64_t timestamp, const QTimeZone &storeZone);

/** A photo held on the server, shown only from a web address (http or https, with a host); empty otherwise. */
[[nodiscard]] QString toDoWebPhotoSource(const std::optional<QString> &address);

/** A picked photo's file, shown only when it lies in the to-do photo folder. */
[[nodiscard]] QString toDoLocalPhotoSource(const std::optional<QString> &fileURL, const QString &folder);

} // namespace kv::todos
