/*
 * Two plain structs carry a call, as a method name with its arguments, and a reply of one of three
 * kinds. The static makers set the kind together with the fields that belong to it, so a reader
 * checks the kind before using the rest.
 */
#pragma once
// A method call and its reply as the standard method codec carries them.

#include "platform/encodable_value.h"

#include <string>

struct MethodCall {
    std::string method;
    EncodableValue arguments;
};

struct MethodReply {
    enum class Kind { Success, Error, NotImplemented };
    // notImplemented() relies on this default, as it returns an untouched reply.
    Kind kind = Kind::NotImplemented;
    // Null is also a valid success value, so it does not tell a failure.
    EncodableValue value;  // the success value
    std::string errorCode;
    std::string errorMessage;
    EncodableValue errorDetails;

    static MethodReply success(EncodableValue value = {}) {
        MethodReply r;
        r.kind = Kind::Success;
        r.value = std::move(value);
        return r;
    }
    static MethodReply error(std::string code, std::string message, EncodableValue details = {}) {
        MethodReply r;
        r.kind = Kind::Error;
        r.errorCode = std::move(code);
        r.errorMessage = std::move(message);
        r.errorDetails = std::move(details);
        return r;
    }
    static MethodReply notImplemented() { return {}; }

    bool isSuccess() const { return kind == Kind::Success; }
    bool isError() const { return kind == Kind::Error; }
    bool isNotImplemented() const { return kind == Kind::NotImplemented; }
};
