#pragma once
// A run-time error as VB's Err object carries it.
#include <stdexcept>
#include <string>

namespace kes {

// Well-known error numbers.
namespace err {
constexpr long InvalidProcedureCall = 5;
constexpr long Overflow = 6;
constexpr long OutOfMemory = 7;
constexpr long SubscriptOutOfRange = 9;
constexpr long DivisionByZero = 11;
constexpr long TypeMismatch = 13;
constexpr long FileNotFound = 53;
constexpr long PathFileAccess = 75;
constexpr long PathNotFound = 76;
constexpr long ObjectNotSet = 91;
constexpr long InvalidUseOfNull = 94;
constexpr long ResourceNotFound = 326;
constexpr long ControlArrayElement = 340;
constexpr long ObjectLoaded = 360;
constexpr long UnloadDesignControl = 362;
constexpr long UnloadInContext = 365;
constexpr long InvalidPropertyValue = 380;
constexpr long InvalidPropertyIndex = 381;
constexpr long PropertyReadOnly = 383;
constexpr long FormShownModal = 400;
constexpr long InvalidPicture = 481;
constexpr long IndexOutOfBounds = 35600;
constexpr long ElementNotFound = 35601;
constexpr long KeyNotUnique = 35602;
constexpr long InvalidArgument = 35603;
constexpr long ImageListNotSet = 35613;
constexpr long BofEof = 3021;
constexpr long NotAllowed = 3219;
constexpr long ObjectClosed = 3704;
constexpr long ObjectOpen = 3705;
constexpr long ConnectionUnusable = 3709;
constexpr long EFail = -2147467259;  // 0x80004005
constexpr long ItemNotFound = 3265;
}  // namespace err

// Base of the exceptions that end a flow and that no error handler may swallow
// (the end of the program, an unexpected message box in a test).
struct Interrupcion : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Error : public std::runtime_error {
 public:
  Error(long number, std::string description, std::string source = {});
  long Number;
  std::string Description;
  std::string Source;
};

// The platform's Spanish text of a run-time error number ("Error definido por la aplicación o
// por el objeto" for a number without one), followed by ": " and the detail when one is given.
std::string TextoError(long numero, const std::string& detalle = {});
// The Error of that number with its text.
Error ErrorDe(long numero, const std::string& detalle = {}, std::string source = {});

// Turns whatever was caught into an Error (std::exception gives number 5 with its text).
Error ErrorActual(std::exception_ptr e);

}  // namespace kes
