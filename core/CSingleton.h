#pragma once

// Base of the process-wide helper objects: the one instance is a function-local static,
// built on first use and destroyed at process exit.
template <class T>
class CSingleton {
public:
    virtual ~CSingleton() = default;

    static T& GetInstance()
    {
        static T instance;
        return instance;
    }
};
