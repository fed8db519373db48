#include "core/values_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <variant>

#include "console/number_text.h"
#include "console/runtime_error.h"

namespace yelt {
namespace {

// The eighteen fields in file order; the unit fields are 16-bit integers.
using FieldMember = std::variant<float DesignValues::*, std::int16_t DesignValues::*>;
const std::array<FieldMember, 18> kFields = {
    &DesignValues::c1Al, &DesignValues::c1N,    &DesignValues::c1L,    &DesignValues::c1Unit,
    &DesignValues::c2Do, &DesignValues::c2Di,   &DesignValues::c2H,    &DesignValues::c2Mu,
    &DesignValues::c2N,  &DesignValues::c2L,    &DesignValues::c2Unit, &DesignValues::c3A,
    &DesignValues::c3S,  &DesignValues::c3Len,  &DesignValues::c3Mu,   &DesignValues::c3N,
    &DesignValues::c3L,  &DesignValues::c3Unit,
};

template <typename Number>
constexpr NumberKind kindOf() {
  return std::is_same_v<Number, float> ? NumberKind::single : NumberKind::integer;
}

// A field as the file writes it: the file form of a single, the digits of a unit flag.
std::string fieldText(float value) {
  return formatNumberText(value);
}
std::string fieldText(std::int16_t value) {
  return std::to_string(value);
}

void readField(std::istream& file, DesignValues& values, const FieldMember& field) {
  std::visit(
      [&](auto member) {
        using Number = std::remove_reference_t<decltype(values.*member)>;
        values.*member = static_cast<Number>(readNumberField(file, kindOf<Number>()));
      },
      field);
}

// The first bytes of a plain file; nothing for anything else (a folder, a device, a pipe
// that would block).
std::string readHead(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {};
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return {};
  std::ifstream stream(file, std::ios::binary);
  std::string head(static_cast<std::size_t>(std::min<std::uintmax_t>(size, kValuesFileReadLimit)),
                   '\0');
  stream.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(stream.gcount()));
  return head;
}

ErrorCode errorCodeFor(int systemError) {
  switch (systemError) {
    case ENOSPC:
    case EDQUOT:
      return ErrorCode::diskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return ErrorCode::permissionDenied;
    case ENOENT:
    case ENOTDIR:
      return ErrorCode::pathNotFound;
    case EIO:
      return ErrorCode::deviceIoError;
    default:
      return ErrorCode::pathFileAccessError;
  }
}

[[noreturn]] void throwSystemError(int systemError) {
  throw RuntimeError(errorCodeFor(systemError));
}

void writeAll(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(descriptor, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) throwSystemError(errno);
    if (written == 0) throw RuntimeError(ErrorCode::deviceIoError);
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The temporary file of a save, beside the values file: closed and removed again unless
// it has been renamed into the values file's place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& target)
      : path_(target.parent_path() / (target.filename().string() + ".tmp")) {
    // A stale temporary of an interrupted save goes first; a new file never follows a link.
    ::unlink(path_.c_str());
    descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor_ < 0) throwSystemError(errno);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!renamed_) ::unlink(path_.c_str());
  }

  int descriptor() const { return descriptor_; }

  // Makes the written bytes durable, closes the file and puts it in the target's place.
  void commitAs(const std::filesystem::path& target) {
    if (::fsync(descriptor_) != 0) throwSystemError(errno);
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0) throwSystemError(errno);
    if (::rename(path_.c_str(), target.c_str()) != 0) throwSystemError(errno);
    renamed_ = true;
  }

 private:
  std::filesystem::path path_;
  int descriptor_ = -1;
  bool renamed_ = false;
};

}  // namespace

void loadDesignValues(DesignValues& values, const std::filesystem::path& file) {
  std::istringstream content(readHead(file));
  try {
    for (const FieldMember& field : kFields) readField(content, values, field);
  } catch (const RuntimeError&) {
    // The end of the file or a number out of range ends the loading at that field.
  }
}

std::string valuesFileText(const DesignValues& values) {
  std::string text;
  for (const FieldMember& field : kFields) {
    if (!text.empty()) text += ',';
    text += std::visit([&values](auto member) { return fieldText(values.*member); }, field);
  }
  return text + "\r\n";
}

void saveDesignValues(const DesignValues& values, const std::filesystem::path& file) {
  saveDesignValues(values, file, writeAll);
}

void saveDesignValues(const DesignValues& values, const std::filesystem::path& file,
                      ValuesFileWriter writer) {
  TemporaryFile temporary(file);
  writer(temporary.descriptor(), valuesFileText(values));
  temporary.commitAs(file);
}

}  // namespace yelt
