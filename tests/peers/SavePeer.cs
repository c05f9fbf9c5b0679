// Peer for the save-file tests: the .NET binary formatter (Mono) writing and
// reading the game's eight save records. Build it as Assembly-CSharp.exe so
// that the records live in the library the game's files name:
//   mcs -out:Assembly-CSharp.exe SavePeer.cs
//   mono Assembly-CSharp.exe write DIR   writes every case to DIR/<case>.bin
//   mono Assembly-CSharp.exe check DIR   reads DIR/<case>.bin and compares values
//   mono Assembly-CSharp.exe bench N     ns per write and per read of each file
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable] public class SaveParametrs { public List<int> index; }
[Serializable] public class SaveSettings {
  public bool _enablePPs; public bool _enableFPS; public int _QualityParam;
  public float _SoundVol; public float _FXVol; public bool _screen;
}
[Serializable] public class SetGetIn { public float[] _params = new float[8]; }
[Serializable] public class BuyedItems { public int _ID; public List<int> _dmageID = new List<int>(); }
[Serializable] public class setSndStats { public int id; public bool _isRecieve; }
[Serializable] public class setScnStats { public bool _isRecieved; public int _skinID; }
[Serializable] public class setDecStats { public bool _isRecieved; public int _skinID; }
[Serializable] public class setES { public bool _isActive; public int _id; }

public static class SavePeer {
  // case name -> (kind understood by skyway-save, root object)
  static List<KeyValuePair<string, KeyValuePair<string, object>>> Cases() {
    var cases = new List<KeyValuePair<string, KeyValuePair<string, object>>>();
    Action<string, string, object> add = (name, kind, root) =>
        cases.Add(new KeyValuePair<string, KeyValuePair<string, object>>(name, new KeyValuePair<string, object>(kind, root)));

    add("owned_0_7_2", "bat.mv", new SaveParametrs { index = Ints(0, 7, 2) });
    add("owned_empty", "bat.mv", new SaveParametrs { index = new List<int>() });
    add("owned_nine", "bat.mv", new SaveParametrs { index = Ints(0, 1, 2, 3, 4, 5, 6, 7, 8) });
    add("settings", "settings.cfg", new SaveSettings { _enablePPs = true, _enableFPS = false, _QualityParam = 2,
                                                        _SoundVol = 0.3f, _FXVol = 0.75f, _screen = true });
    var stats = new SetGetIn();
    float[] values = { 12.5f, 0.05f, 3f, 1000.25f, 456f, 456f, 99.5f, 2f };
    values.CopyTo(stats._params, 0);
    add("statistics", "as/sgi.cvg", stats);
    add("statistics_five", "as/sgi.cvg", new SetGetIn { _params = new float[] { 1f, 2f, 3.9f, 4f, 5f } });
    var upgrades = new List<BuyedItems>();
    var one = new BuyedItems { _ID = 0 };
    // two upgrades of one car: one record with two flags set
    one._dmageID.Add(1); one._dmageID.Add(0); one._dmageID.Add(1);
    one._dmageID.Add(0); one._dmageID.Add(0);
    upgrades.Add(one);
    upgrades.Add(new BuyedItems { _ID = 3 });
    add("upgrades", "gd/opt.cvg", upgrades);
    var many = new List<BuyedItems>();
    for (int i = 0; i < 9; i++) { var b = new BuyedItems { _ID = i }; b._dmageID.Add(1); many.Add(b); }
    add("upgrades_nine", "gd/opt.cvg", many);
    var music = new List<setSndStats>();
    music.Add(new setSndStats { id = 0, _isRecieve = true });
    music.Add(new setSndStats { id = 3, _isRecieve = true });
    add("music", "bs/opt.cvg", music);
    add("music_empty", "bs/opt.cvg", new List<setSndStats>());
    add("skin", "bs/odbs.cvg", new setScnStats { _isRecieved = true, _skinID = 1 });
    add("decal_defaults", "df/odf.cvg", new setDecStats());
    var events = new List<setES>();
    events.Add(new setES { _isActive = false, _id = 4 });
    add("event_4", "ev/evopt.cvg", events);
    return cases;
  }

  static List<int> Ints(params int[] values) {
    var list = new List<int>();
    foreach (int v in values) list.Add(v);
    return list;
  }

  static byte[] Serialize(object root) {
    using (var stream = new MemoryStream()) {
      new BinaryFormatter().Serialize(stream, root);
      return stream.ToArray();
    }
  }

  static object Deserialize(byte[] bytes) {
    using (var stream = new MemoryStream(bytes)) return new BinaryFormatter().Deserialize(stream);
  }

  // A canonical text of a record's values, to compare what two sides hold.
  static string Describe(object o) {
    if (o == null) return "null";
    if (o is float) return ((float)o).ToString("R");
    if (o is int || o is bool) return o.ToString();
    if (o is System.Collections.IEnumerable) {
      var parts = new List<string>();
      foreach (object item in (System.Collections.IEnumerable)o) parts.Add(Describe(item));
      return "[" + string.Join(",", parts.ToArray()) + "]";
    }
    var fields = new List<string>();
    foreach (var f in o.GetType().GetFields()) fields.Add(f.Name + "=" + Describe(f.GetValue(o)));
    return o.GetType().Name + "{" + string.Join(";", fields.ToArray()) + "}";
  }

  static int Write(string dir) {
    Directory.CreateDirectory(dir);
    using (var manifest = new StreamWriter(Path.Combine(dir, "cases.txt"))) {
      foreach (var c in Cases()) {
        File.WriteAllBytes(Path.Combine(dir, c.Key + ".bin"), Serialize(c.Value.Value));
        manifest.WriteLine(c.Key + " " + c.Value.Key);
      }
    }
    return 0;
  }

  static int Check(string dir) {
    int failures = 0;
    foreach (var c in Cases()) {
      string path = Path.Combine(dir, c.Key + ".bin");
      try {
        object back = Deserialize(File.ReadAllBytes(path));
        if (back.GetType() != c.Value.Value.GetType()) throw new Exception("root type " + back.GetType().Name);
        string want = Describe(c.Value.Value), got = Describe(back);
        if (want != got) throw new Exception("values differ: want " + want + " got " + got);
        Console.WriteLine("mono read " + c.Key + ": " + got);
      } catch (Exception e) {
        Console.WriteLine("FAIL " + c.Key + ": " + e.Message);
        failures++;
      }
    }
    return failures == 0 ? 0 : 1;
  }

  static int Bench(int iterations) {
    foreach (var c in Cases()) {
      object root = c.Value.Value;
      byte[] bytes = Serialize(root);
      for (int i = 0; i < 200; i++) Deserialize(Serialize(root));  // warm up the JIT
      var watch = Stopwatch.StartNew();
      for (int i = 0; i < iterations; i++) Serialize(root);
      double writeNs = watch.Elapsed.TotalMilliseconds * 1e6 / iterations;
      watch = Stopwatch.StartNew();
      for (int i = 0; i < iterations; i++) Deserialize(bytes);
      double readNs = watch.Elapsed.TotalMilliseconds * 1e6 / iterations;
      Console.WriteLine(c.Key + " write_ns " + writeNs.ToString("F0") + " read_ns " + readNs.ToString("F0"));
    }
    return 0;
  }

  public static int Main(string[] args) {
    if (args.Length == 2 && args[0] == "write") return Write(args[1]);
    if (args.Length == 2 && args[0] == "check") return Check(args[1]);
    if (args.Length == 2 && args[0] == "bench") return Bench(int.Parse(args[1]));
    Console.Error.WriteLine("usage: write DIR | check DIR | bench N");
    return 2;
  }
}
