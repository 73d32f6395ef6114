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

const lumetra = {
    player: null,
    volume: 1,
    prepared: false,
    generation: "",
    playing: false,
    watch: 0,

    async prepare() {
        if (this.prepared)
            return;
        this.prepared = true;
        const player = window.RufflePlayer.newest().createPlayer();
        // Out of the way of a lesson that starts meanwhile.
        player.style.cssText = "position: absolute; visibility: hidden; width: 1px; height: 1px";
        document.getElementById("stage").appendChild(player);
        try {
            await player.load({ data: emptyMovie, allowScriptAccess: false });
            console.info("lumetra:prepared");
        } catch (error) {
            this.prepared = false;
        }
        player.remove();
    },

    async play() {
        const response = await fetch("movie.json");
        const state = await response.json();
        if (this.player) {
            this.player.remove();
            this.player = null;
        }
        clearInterval(this.watch);
        if (!state.movie)
            return;
        const player = window.RufflePlayer.newest().createPlayer();
        this.player = player;
        this.generation = state.generation;
        player.addEventListener("loadedmetadata", () => {
            player.volume = this.volume; // the runtime takes a volume only once it runs
            this.playing = player.isPlaying;
            console.info("lumetra:playing " + state.generation);
            clearInterval(this.watch);
            this.watch = setInterval(() => this.checkPlaying(player), playStateCheckMs);
        });
        document.getElementById("stage").appendChild(player);
        try {
            await player.load({ url: state.movie });
        } catch (error) {
            console.error("lumetra:failed " + state.generation + " " + error);
        }
    },

    pause() {
        if (this.player) {
            this.player.pause();
            this.playing = false; // the program knows: only the runtime's own changes are told
        }
    },

    resume() {
        if (this.player) {
            this.player.play();
            this.playing = true;
        }
    },

    checkPlaying(player) {
        if (player !== this.player || player.isPlaying === this.playing)
            return;
        this.playing = player.isPlaying;
        console.info((this.playing ? "lumetra:resumed " : "lumetra:paused ") + this.generation);
    },

    setVolume(volume) {
        this.volume = volume;
        if (this.player)
            this.player.volume = volume;
    },
};
