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
constexpr long InvalidUseOfNull = 94;
constexpr long ControlArrayElement = 340;  // no element of a control array by that index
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

// Turns whatever was caught into an Error (std::exception gives number 5 with its text).
Error ErrorActual(std::exception_ptr e);

}  // namespace kes
