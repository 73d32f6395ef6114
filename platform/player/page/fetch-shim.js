// SPDX-License-Identifier: GPL-3.0-or-later
// This engine lets XMLHttpRequest reach the player's own URL scheme but not fetch(), which the
// Flash runtime uses for its code and its movies; answer those fetches through XMLHttpRequest.
(() => {
    "use strict";
    const scheme = "lumetra-player:";
    const nativeFetch = window.fetch.bind(window);

    function viaXhr(url, method) {
        return new Promise((resolve, reject) => {
            const xhr = new XMLHttpRequest();
            xhr.open(method, url);
            xhr.responseType = "arraybuffer";
            xhr.onload = () => {
                const headers = new Headers();
                const type = xhr.getResponseHeader("Content-Type");
                if (type)
                    headers.set("Content-Type", type);
                const response = new Response(xhr.response, {
                    status: xhr.status || 200,
                    statusText: xhr.statusText || "OK",
                    headers,
                });
                // The runtime takes a movie's base address from its response.
                Object.defineProperty(response, "url", { value: url });
                resolve(response);
            };
            xhr.onerror = () => reject(new TypeError("Failed to fetch " + url));
            xhr.onabort = () => reject(new DOMException("Aborted", "AbortError"));
            xhr.send();
        });
    }

    window.fetch = function (input, init) {
        const isRequest = input instanceof Request;
        const url = new URL(isRequest ? input.url : String(input), document.baseURI);
        if (url.protocol !== scheme)
            return nativeFetch(input, init);
        const method = (init && init.method) || (isRequest ? input.method : "GET");
        return viaXhr(url.href, method);
    };
})();
