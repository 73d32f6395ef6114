// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the program's current movie. The program calls lumetra.play() with no arguments; what
// to play comes from movie.json, so no address is ever part of script or markup.
"use strict";

window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = {
    publicPath: "ruffle/",
    polyfills: false,
    autoplay: "on",
    unmuteOverlay: "hidden",
    splashScreen: false,
    preloader: false,
    letterbox: "on",
    scale: "showAll",
    quality: "high",
    contextMenu: "on",
    allowFullscreen: false,
    allowNetworking: "all",
    preferredRenderer: "canvas",
    warnOnUnsupportedContent: false,
    showSwfDownload: false,
    logLevel: "error",
};

// A movie of one empty frame. Loading it brings the runtime's core in and compiles it, which
// otherwise the first lesson would wait for.
const emptyMovie = new Uint8Array([
    0x46, 0x57, 0x53, 0x0a, 0x11, 0x00, 0x00, 0x00, // "FWS", version 10, 17 bytes
    0x00, // an empty stage rectangle
    0x00, 0x0c, 0x01, 0x00, // 12 frames a second, one frame
    0x40, 0x00, 0x00, 0x00, // ShowFrame, End
]);

// How often the runtime's play state is looked at: it has no event for being paused or resumed
// from its own controls (the play button it shows over a paused movie).
const playStateCheckMs = 200;

// For a movie of more than one frame the runtime's own menu has Play, ticked while the movie's
// timeline runs, and Rewind, Forward and Back, which stop it. They act on the timeline, not on
// the runtime, whose play state does not show them; so the page tells them from the menu itself,
// by their captions in the languages the program runs in (English, Simplified and Traditional
// Chinese), which Flash keeps for its own items.
const timelineCaptions = {
    play: ["Play", "播放"],
    stop: ["Rewind", "Forward", "Back", "后退", "前进", "返回", "倒帶", "快轉", "後退"],
};

// What a menu item does to the timeline: "stop", "play" or null.
function timelineEffect(item) {
    if (!item || !item.classList.contains("menu-item") || item.classList.contains("disabled"))
        return null;
    const caption = item.dataset.text;
    if (timelineCaptions.play.includes(caption))
        return item.classList.contains("checked") ? "stop" : "play";
    return timelineCaptions.stop.includes(caption) ? "stop" : null;
}

function runtimeMenu(player) {
    return player.shadowRoot ? player.shadowRoot.getElementById("context-menu") : null;
}

// Takes a runtime player out of the page. Its drawing surface holds a picture of the stage until
// the script engine collects the element, which it does lazily; emptied here, that memory goes
// at once instead of piling up over the lessons.
function discard(player) {
    if (!player)
        return;
    player.remove();
    const root = player.shadowRoot;
    if (root) {
        for (const canvas of root.querySelectorAll("canvas")) {
            canvas.width = 0;
            canvas.height = 0;
        }
    }
}

const lumetra = {
    player: null,
    volume: 1,
    prepared: false,
    generation: "",
    playing: false,
    timelineStopped: false,
    watch: 0,
    warmPlayer: null,
    warming: false,
    // Counts play() and stop() calls: a play() that a later call overtook while it waited for
    // the movie's state gives up, so one call never starts a second runtime instance.
    request: 0,

    // withLesson: whether the runtime tries out the program's current movie or the empty one.
    async prepare(withLesson = true) {
        if (this.prepared) {
            // Asked again (another Flash course): ready already, unless a try is still running,
            // which reports itself.
            if (!this.warming)
                console.info("lumetra:prepared");
            return;
        }
        this.prepared = true;
        this.warming = true;
        try {
            await this.tryOut(withLesson);
        } finally {
            this.warming = false;
        }
    },

    async tryOut(withLesson) {
        const request = this.request;
        // The program names a lesson of the course to try out, or none.
        const state = withLesson ? await (await fetch("movie.json")).json() : {};
        if (request !== this.request)
            return; // a lesson came first and brings the runtime in itself
        const player = this.hiddenPlayer();
        const started = new Promise((resolve) => {
            player.addEventListener("loadedmetadata", resolve, { once: true });
        });
        const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
        try {
            await player.ruffle().load(state.movie
                                           ? { url: state.movie, allowScriptAccess: false }
                                           : { data: emptyMovie, allowScriptAccess: false });
            if (state.movie)
                await Promise.race([started, wait(5000)]);
            await new Promise((resolve) => requestAnimationFrame(resolve)); // its first frame drawn
        } catch (error) {
            // Cut short by a lesson, or the movie would not load: the core is in either way.
        }
        if (this.dropHidden(player))
            console.info("lumetra:prepared");
    },

    // Starts and drops the runtime on the empty movie, which makes no sound.
    async openSound() {
        if (this.player || this.warmPlayer)
            return;
        const player = this.hiddenPlayer();
        try {
            await player.ruffle().load({ data: emptyMovie, allowScriptAccess: false });
        } catch (error) {
            // cut short by a lesson
        }
        this.dropHidden(player);
    },

    // A runtime player laid out as a lesson is, but unseen and out of the way of one that starts
    // meanwhile.
    hiddenPlayer() {
        const player = window.RufflePlayer.newest().createPlayer();
        this.warmPlayer = player;
        player.style.cssText = "position: absolute; inset: 0; visibility: hidden";
        document.getElementById("stage").appendChild(player);
        return player;
    },

    // Takes the hidden player out again; false when a lesson did so first.
    dropHidden(player) {
        if (this.warmPlayer !== player)
            return false;
        this.warmPlayer = null;
        discard(player);
        return true;
    },

    async play() {
        const request = ++this.request;
        const response = await fetch("movie.json");
        const state = await response.json();
        if (request !== this.request)
            return;
        this.removePlayer();
        if (!state.movie)
            return;
        const player = window.RufflePlayer.newest().createPlayer();
        this.player = player;
        this.generation = state.generation;
        this.timelineStopped = false;
        // Seen before the runtime's own handler, which stops the event; the runtime acts on a
        // click, or on pointerup where it has no right-click menu.
        const onMenuItem = (event) => {
            const item = event.target.closest && event.target.closest(".menu-item");
            const effect = timelineEffect(item);
            if (effect === null || player !== this.player)
                return;
            this.timelineStopped = effect === "stop";
            this.checkPlaying(player);
        };
        if (player.shadowRoot) {
            player.shadowRoot.addEventListener("click", onMenuItem, true);
            player.shadowRoot.addEventListener("pointerup", onMenuItem, true);
        }
        player.addEventListener("loadedmetadata", () => {
            player.ruffle().volume = this.volume; // taken only once the runtime runs
            this.playing = this.isPlaying(player);
            console.info("lumetra:playing " + state.generation);
            clearInterval(this.watch);
            this.watch = setInterval(() => this.checkPlaying(player), playStateCheckMs);
        });
        document.getElementById("stage").appendChild(player);
        try {
            await player.ruffle().load({ url: state.movie });
        } catch (error) {
            console.error("lumetra:failed " + state.generation + " " + error);
        }
    },

    stop() {
        ++this.request;
        this.removePlayer();
    },

    removePlayer() {
        discard(this.warmPlayer);
        discard(this.player);
        this.warmPlayer = null;
        this.player = null;
        clearInterval(this.watch);
    },

    pause() {
        if (this.player) {
            this.player.ruffle().suspend();
            this.playing = false; // the program knows: only the runtime's own changes are told
        }
    },

    resume() {
        const player = this.player;
        if (!player)
            return;
        player.ruffle().resume();
        this.playing = true;
        if (this.timelineStopped)
            this.restartTimeline(player);
    },

    // Stopped from the runtime's menu, the timeline starts again only through that menu: it is
    // opened for a moment and its Play chosen.
    restartTimeline(player) {
        player.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true }));
        const menu = runtimeMenu(player);
        const play = menu && Array.from(menu.querySelectorAll(".menu-item"))
                                 .find((item) => timelineEffect(item) === "play");
        if (play)
            play.click();
        else
            document.documentElement.click(); // closes the menu
    },

    isPlaying(player) {
        return player.ruffle().isPlaying && !this.timelineStopped;
    },

    checkPlaying(player) {
        if (player !== this.player || this.isPlaying(player) === this.playing)
            return;
        this.playing = this.isPlaying(player);
        console.info((this.playing ? "lumetra:resumed " : "lumetra:paused ") + this.generation);
    },

    setVolume(volume) {
        this.volume = volume;
        if (this.player)
            this.player.ruffle().volume = volume;
    },
};
